#include "MulDiv.h"

#include <cmath>

int MulDiv(int number, int numerator, int denominator)
{
    return static_cast<int>(std::lround(double(number) * numerator / denominator));
}
