#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gb {
class GameObject;
class UiButton;
}  // namespace gb

namespace gluebound {

/// A tab header of the shop. With `AutoAddClickEvent` its button, when pressed, moves the header
/// one place later among its siblings (drawn over the header after it), plays the click and
/// switches to its tab: `Tab` is shown and every other header's tab under the same parent is
/// hidden. Registered as "TabView".
class TabView : public gb::Component {
public:
  gb::Ref<gb::UiButton> TabButton;
  bool AutoAddClickEvent = true;
  /// The tab's content; none leaves the tabs as they are.
  gb::Ref<gb::GameObject> Tab;

  void OnEnable() override;
  void OnDestroy() override;
  void OnButton_Clicked();

private:
  gb::ScopedSubscription<> _clicked;
  bool _wired = false;
};

}  // namespace gluebound
