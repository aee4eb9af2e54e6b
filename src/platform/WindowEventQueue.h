// Window events kept for later, in their order: the game takes them once it is ready for them
// (input that came while the score exchange ran, a close request while the game's own message
// panel was up).
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/Window.h"

class TWindowEventQueue final : public TWindowEvents {
 public:
  // More than this many are not kept (a pointer moved for a long wait).
  static constexpr size_t MaxEvents = 10000;

  void KeyDown(uint16_t Key, uint8_t Shift) override;
  void KeyUp(uint16_t Key, uint8_t Shift) override;
  void KeyPress(uint8_t Ch) override;
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseDown(TMouseButton Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void Click() override;
  void DblClick() override;
  void MouseUp(TMouseButton Button, uint8_t Shift, int32_t X, int32_t Y) override;
  void CloseRequest() override;
  void Activate(bool Active) override;
  void Hidden() override;
  void Exposed() override;

  // Hands the kept events to Sink in their order and forgets them. Events Sink's handlers send
  // back into this queue are kept for the next replay.
  void ReplayInto(TWindowEvents& Sink);
  size_t Size() const { return FEvents.size(); }
  bool Empty() const { return FEvents.empty(); }

 private:
  void Keep(std::function<void(TWindowEvents&)> Event);
  std::vector<std::function<void(TWindowEvents&)>> FEvents;
};
