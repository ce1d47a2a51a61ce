/*
 * Writes the prefix and the model's level number into the text component on its own object. Awake
 * finds the text and the model, Start subscribes and fills the label once, and later state changes
 * refresh it.
 */
#include "gluebound/ui/LevelText.h"

#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/GameModelSource.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<LevelText>("LevelText").Field("Prefix", &LevelText::Prefix);
}  // namespace

void LevelText::Awake() {
  textMesh = gameObject().GetComponent<gb::UiText>();
  if (GameModelSource* source = GameModelSource::Find(gameObject().engine())) model = source->GameModel();
}

void LevelText::Start() {
  if (!model) return;
  _stateChanged = model->StateChangedEvent.SubscribeScoped([this] { Refresh(); });
  Refresh();
}

void LevelText::OnDestroy() { _stateChanged.Reset(); }

// Reads the model without a check, so it may only be called once Start has found one.
void LevelText::Refresh() {
  if (gb::UiText* text = textMesh.Get()) text->text = Prefix + " " + std::to_string(model->Level);
}

}  // namespace gluebound
