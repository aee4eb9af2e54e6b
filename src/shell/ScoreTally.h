// The score tally of the stage-complete and score screens: a label counts up to the score, one
// step per 0.02 s of banked time, in steps that shrink as it nears the score; then the screen's
// button appears.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TGuiComponent;
class TGuiLabel;

// The step the label takes when it stands Gap below the score: 1 below 100, then ten times
// more for each further digit of the gap, at most 10,000,000.
int64_t TallyStep(int64_t Gap);

// The label's text as a decimal number; 0 for anything else.
int64_t TallyValue(const std::string& Text);

// Spends TallyTime in 0.02 s steps on the label (Label may be missing: it then reads 0). Once
// the label has reached Score the button is made visible. Afterwards, when Confirm (Enter or
// Space released this frame): with the button visible Next runs, otherwise the label jumps to
// the score.
void RunScoreTally(float& TallyTime, int64_t Score, TGuiLabel* Label, TGuiComponent* Button, bool Confirm,
                   const std::function<void()>& Next);
