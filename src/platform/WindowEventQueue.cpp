/*
 * Turns each window call into a closure that repeats the same call on whatever sink is given
 * later. The overrides all go through Keep, which appends to FEvents, and ReplayInto runs the list
 * oldest first.
 */
#include "platform/WindowEventQueue.h"

#include <utility>

void TWindowEventQueue::Keep(std::function<void(TWindowEvents&)> Event) {
  // When full, the newest event is dropped, so a kept MouseDown can lose its MouseUp.
  if (FEvents.size() < MaxEvents) FEvents.push_back(std::move(Event));
}

void TWindowEventQueue::KeyDown(uint16_t Key, uint8_t Shift) {
  // Captured by value, since the arguments are gone by the time of the replay.
  Keep([=](TWindowEvents& S) { S.KeyDown(Key, Shift); });
}
void TWindowEventQueue::KeyUp(uint16_t Key, uint8_t Shift) {
  Keep([=](TWindowEvents& S) { S.KeyUp(Key, Shift); });
}
void TWindowEventQueue::KeyPress(uint8_t Ch) {
  Keep([=](TWindowEvents& S) { S.KeyPress(Ch); });
}
void TWindowEventQueue::MouseMove(uint8_t Shift, int32_t X, int32_t Y) {
  Keep([=](TWindowEvents& S) { S.MouseMove(Shift, X, Y); });
}
void TWindowEventQueue::MouseDown(TMouseButton Button, uint8_t Shift, int32_t X, int32_t Y) {
  Keep([=](TWindowEvents& S) { S.MouseDown(Button, Shift, X, Y); });
}
void TWindowEventQueue::Click() {
  Keep([](TWindowEvents& S) { S.Click(); });
}
void TWindowEventQueue::DblClick() {
  Keep([](TWindowEvents& S) { S.DblClick(); });
}
void TWindowEventQueue::MouseUp(TMouseButton Button, uint8_t Shift, int32_t X, int32_t Y) {
  Keep([=](TWindowEvents& S) { S.MouseUp(Button, Shift, X, Y); });
}
void TWindowEventQueue::CloseRequest() {
  Keep([](TWindowEvents& S) { S.CloseRequest(); });
}
void TWindowEventQueue::Activate(bool Active) {
  Keep([=](TWindowEvents& S) { S.Activate(Active); });
}
void TWindowEventQueue::Hidden() {
  Keep([](TWindowEvents& S) { S.Hidden(); });
}
void TWindowEventQueue::Exposed() {
  Keep([](TWindowEvents& S) { S.Exposed(); });
}

void TWindowEventQueue::ReplayInto(TWindowEvents& Sink) {
  std::vector<std::function<void(TWindowEvents&)>> Events;
  // Emptying FEvents first lets handlers append to it without invalidating the loop; if one
  // throws, the events after it are lost.
  Events.swap(FEvents);
  for (const auto& E : Events) E(Sink);
}
