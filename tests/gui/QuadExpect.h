// The corner check the widget tests share: a recorded call's quad spans (L, T) to (R, B).
#pragma once

#include <gtest/gtest.h>

#include "support/RecordingCanvas.h"

inline void ExpectQuad(const TDrawCall& C, float L, float T, float R, float B) {
  EXPECT_EQ(C.Quad.P[0].X, L);
  EXPECT_EQ(C.Quad.P[0].Y, T);
  EXPECT_EQ(C.Quad.P[2].X, R);
  EXPECT_EQ(C.Quad.P[2].Y, B);
}
