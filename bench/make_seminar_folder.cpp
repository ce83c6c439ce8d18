// Writes a seminar folder of generated solvers for the batch script:
//   seminar_bench_folder COUNT FOLDER
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "semester_data.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s COUNT FOLDER\n", argv[0]);
    return 2;
  }
  try {
    bench_data::WriteSeminarFolder(argv[2], static_cast<size_t>(std::strtoul(argv[1], nullptr, 10)));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
