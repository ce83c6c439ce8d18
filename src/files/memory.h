#pragma once
// How the program takes memory from the system: only advice, so nothing
// happens where the system or its C library takes none.

#include <cstddef>

// Tells the system that a large block just reserved is about to be filled
// in full, so that it may back it with large pages: a start-up on a huge
// semester otherwise spends about half its time taking the block's memory
// from the system one small page at a time.
void adviseFilledSoon(const void* data, size_t bytes);

// Lets the program keep the memory it frees for its next use rather than
// hand it back to the system at once. Every redisplay and report of a large
// semester frees and takes again several MB, and memory new to the program
// is taken from the system one small page at a time: a batch of twelve
// reports on 100,000 solvers spent about a fifth of its time on that. The
// program's peak is unchanged; what it keeps is given back at its end.
// Called once at start.
void keepFreedMemory();
