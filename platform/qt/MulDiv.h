// How sizes scale: the system's MulDiv on Windows, this one where there is none.
#pragma once

// number * numerator / denominator, rounded to the nearest integer.
int MulDiv(int number, int numerator, int denominator);
