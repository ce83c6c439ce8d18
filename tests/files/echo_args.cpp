// Prints what it was started with, for the tests of runProgram: each
// argument followed by "|", then a line with SEMINAR_TEST_VALUE; exits with
// the number of arguments.
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) std::cout << argv[i] << '|';
  const char* value = std::getenv("SEMINAR_TEST_VALUE");
  std::cout << '\n' << (value ? value : "(none)") << '\n';
  return argc - 1;
}
