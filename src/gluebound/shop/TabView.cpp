/*
 * Switches between tabs that share a row of headers. There is no central tab manager: the pressed
 * header walks its siblings, turns off the tabs they point to and then turns on its own.
 */
#include "gluebound/shop/TabView.h"

#include "gluebound/framework/core/HyperView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiButton.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<TabView>("TabView")
                            .Field("TabButton", &TabView::TabButton)
                            .Field("AutoAddClickEvent", &TabView::AutoAddClickEvent)
                            .Field("Tab", &TabView::Tab);
}  // namespace

void TabView::OnEnable() {
  // Wired once, when first enabled; the subscription lives as long as the header.
  if (_wired) return;
  // Set before the AutoAddClickEvent check, so turning that option on after the first enable wires
  // nothing.
  _wired = true;
  if (!AutoAddClickEvent) return;
  if (gb::UiButton* button = TabButton.Get()) _clicked = button->onClick.SubscribeScoped([this] { OnButton_Clicked(); });
}

void TabView::OnDestroy() { _clicked.Reset(); }

void TabView::OnButton_Clicked() {
  // Happens even when no Tab is set, as does the click; only the switching is skipped.
  transform().SetSiblingIndex(transform().GetSiblingIndex() + 1);
  HyperView::Click();
  gb::GameObject* mine = Tab.Get();
  if (!mine) return;
  if (const gb::Transform* parent = transform().parent())
    for (const gb::Transform* sibling : parent->children())
      if (const TabView* other = sibling->gameObject().GetComponent<TabView>(); other && other != this)
        if (gb::GameObject* tab = other->Tab.Get(); tab && tab != mine) tab->SetActive(false);
  mine->SetActive(true);
}

}  // namespace gluebound
