#pragma once

#include <functional>

// Runs work over the rows 0 … rows - 1 in bands, one for each processor, the caller's thread
// taking the first: for the passes that touch every pixel of a photograph (a remap, a halving).
// Every band starts on an even row.
void InRowBands(int rows, const std::function<void(int first, int end)> &work);
