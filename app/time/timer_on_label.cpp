/*
 * Writes the time left until a set moment into a text component that is looked up once, at
 * creation. Update takes the clock's time from the target and Format turns the span into text;
 * without a label or a clock the text stays as it was.
 */
#include "app/time/timer_on_label.h"

#include <cstdlib>

#include "engine/log.h"
#include "engine/node.h"

namespace app {

namespace {
// Two digits, a minus sign before them for a negative value: -1 gives "-01".
void AppendComponent(std::string& out, int value) {
  if (value < 0) out += '-';
  const int magnitude = std::abs(value);
  // The % 10 keeps the tens to one digit: 7 gives "07" and 123 would give "23".
  out += static_cast<char>('0' + magnitude / 10 % 10);
  out += static_cast<char>('0' + magnitude % 10);
}
}  // namespace

std::string TimerOnLabel::Format(core::TimeSpan span) {
  std::string text;
  // Each component carries its own sign, so a span of -3723 s reads "-01:-02:-03".
  AppendComponent(text, span.Hours());
  text += ':';
  AppendComponent(text, span.Minutes());
  text += ':';
  AppendComponent(text, span.Seconds());
  return text;
}

void TimerOnLabel::DeclareDependencies(core::di::DependencySink& d) {
  d("CurrentTimeProvider", CurrentTimeProvider);
  core::di::SceneObject::DeclareDependencies(d);
}

void TimerOnLabel::OnCreate() {
  core::di::SceneObject::OnCreate();
  if (auto* text = GetNode().GetComponent<engine::ui::Text>()) _label = engine::Ref<engine::ui::Text>::FromThis(text);
  if (!_label) engine::Log::Error("TimerOnLabel has no text label on its node", this);
}

void TimerOnLabel::Update() {
  engine::ui::Text* label = _label.Get();
  if (!label || !CurrentTimeProvider) return;
  label->SetText(Format(Time - CurrentTimeProvider->CurrentTimeUtc()));
}

}  // namespace app
