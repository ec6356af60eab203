#pragma once

namespace korvik {

// Where the rows of a shallow line begin, for every build of its drawing.
//
// Stepping along x, the error term starts at lengthX / 2 and gains lengthY a
// step; the line has moved down one row each time it passed lengthX. After
// step k it is therefore in row floor((lengthX / 2 + k * lengthY) / lengthX),
// and row j (0 < j <= lengthY) begins at step
//   K(j) = ceil((j * lengthX - lengthX / 2) / lengthY)
//        = floor((j * lengthX + lengthY - 1 - lengthX / 2 + 0.5) / lengthY),
// with K(0) = 0 and K(lengthY + 1) = lengthX + 1 one past the last step. The
// quotient is worked out in single floats: the numerator stays below 2^24, so
// it is exact, and its fraction is a whole number of 1/lengthY plus the half,
// far further from a whole number than the rounding of a multiply and an add
// (or of one fused multiply-add).
//
// A row's pixels run from the column of its first step up to, but not
// including, that of the next row's. For a line going right the column is
// x1 + K(j); for one going left it is x1 + 1 - K(j) taken as the end of the
// run, so that both keep the run as [left, end). Either way the column of row
// j is numerator(j) * scale + bias, cut to a whole number, where
// numerator(j) = firstNumerator + j * lengthX.
struct ShallowLineColumns {
  int firstNumerator;  // numerator(0)
  float scale;
  float bias;
  int lineStart;  // the column of row 0, whatever the quotient says
  int lineEnd;    // the column of the row after the last: one past the last step

  ShallowLineColumns(int x1, int lengthX, int lengthY, bool leftward) {
    const float reciprocal = 1.0f / static_cast<float>(lengthY);
    firstNumerator = lengthY - 1 - lengthX / 2;
    scale = leftward ? -reciprocal : reciprocal;
    bias = leftward ? static_cast<float>(x1 + 2) - 0.5f * reciprocal
                    : static_cast<float>(x1) + 0.5f * reciprocal;
    lineStart = leftward ? x1 + 1 : x1;
    lineEnd = leftward ? x1 - lengthX : x1 + lengthX + 1;
  }
};

}  // namespace korvik
