/*
 * Counts a label up to the score with the running total held in the label's own text: each pass
 * parses the text, adds a step sized by the remaining gap and writes the sum back.
 */
#include "shell/ScoreTally.h"

#include <charconv>

#include "gui/GuiLabel.h"

int64_t TallyStep(int64_t Gap) {
  int64_t Step = 1;
  // A gap of 2500 passes the limits 100 and 1000 but not 10000, so the step is 100.
  for (int64_t Limit = 100; Gap >= Limit && Step < 10000000; Limit *= 10) Step *= 10;
  return Step;
}

int64_t TallyValue(const std::string& Text) {
  int64_t V = 0;
  const char* End = Text.data() + Text.size();
  const auto R = std::from_chars(Text.data(), End, V);
  return (R.ec == std::errc() && R.ptr == End) ? V : 0;
}

void RunScoreTally(float& TallyTime, int64_t Score, TGuiLabel* Label, TGuiComponent* Button, bool Confirm,
                   const std::function<void()>& Next) {
  while (TallyTime > 0.02) {
    // The remainder stays in the caller's variable and counts towards the next call.
    TallyTime = static_cast<float>(TallyTime - 0.02);
    const int64_t S = Label ? TallyValue(Label->Text()) : 0;
    if (S >= Score) {
      if (Button) Button->SetVisible(true);
    } else if (Label) {
      Label->SetText(std::to_string(S + TallyStep(Score - S)));
    }
  }
  if (!Confirm) return;
  if (Button && Button->Visible()) {
    if (Next) Next();
  } else if (Label) {
    Label->SetText(std::to_string(Score));
  }
}
