// An estimator for the scan tests: the distance of each row, by column.
#pragma once
#include <functional>

// Row from q, for the rectangle the scan tests use (YMax 200, YMin 0).
extern std::function<double(int col, int row, double q)> stub_distance;
extern long stub_calls;
