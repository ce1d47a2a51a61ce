/*
 * Carries out the game's console commands and keeps the state some of them leave behind. Each
 * command looks up its target in the loaded scenes when it is called; a missing target is logged,
 * and the command then either stops or goes on with its other steps. `enemySize`, `redEnemy` and
 * `uiEnabled` outlast the call that sets them, so enemies and views that appear later can still
 * follow them. `Update` does the recurring part: it attaches a `ConsoleEnemy` where one is missing
 * and applies the hide mark. The registration at the end ties the members to their labels, ranges
 * and key.
 */
#include "gluebound/console/GameCommands.h"

#include <algorithm>

#include "gluebound/console/ConsoleCommand.h"
#include "gluebound/console/ConsoleEnemy.h"
#include "gluebound/console/HidableAttribute.h"
#include "gluebound/effects/Clouds.h"
#include "gluebound/effects/SkySetter.h"
#include "gluebound/enemies/Enemy.h"
#include "gluebound/flow/GameController.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/framework/core/HyperView.h"
#include "gluebound/framework/levels/HyperLoader.h"
#include "gluebound/framework/saves/SaveMeEx.h"
#include "gluebound/monetization/Rewarded.h"
#include "gluebound/shop/ShopController.h"
#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/publisher/PublisherAds.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace gluebound {
namespace {

constexpr gb::Color kChromaGreen{0.0f, 1.0f, 0.0f, 1.0f};

// Changes the material object it is given, so anything else that shares that object turns red as
// well.
void Paint(gb::Material& material) {
  material.SetTexture("_MainTex", "");
  material.SetTexture("_SecondTex", "");
  material.SetColor("_Color", GameCommands::RED_COLOR);
}

}  // namespace

void GameCommands::CMD_CHROMAKEY() {
  // Both ends of the sky get the same colour, which leaves no gradient, and `UpdateSky` comes last
  // so that it works with the new pair.
  if (SkySetter* sky = engine().FindObjectOfType<SkySetter>()) {
    sky->Top = kChromaGreen;
    sky->Bottom = kChromaGreen;
    sky->UpdateSky();
  } else {
    gb::Log::Info("Chromakey: the scene has no sky setter; the sky is left as it is");
  }
  // Fog would tint distant surfaces, so both the shader keyword and the matching float are
  // switched off on each material.
  for (gb::MeshRenderer* renderer : engine().FindObjectsOfType<gb::MeshRenderer>())
    for (const auto& material : renderer->materials()) {
      material->DisableKeyword("FOG_ENABLED");
      material->SetFloat("_FogEnabled", 0.0f);
    }
  if (gb::GameObject* water = engine().Find("Water")) water->SetActive(false);
  else gb::Log::Info("Chromakey: the scene has no \"Water\"; nothing to hide there");
  if (Clouds* clouds = engine().FindObjectOfType<Clouds>()) clouds->gameObject().SetActive(false);
  else gb::Log::Info("Chromakey: the scene has no clouds; nothing to hide there");
}

void GameCommands::MakeRed(Enemy& enemy) {
  // A missing skinned renderer does not end the call: the mesh renderers below are still painted.
  // The skin has just the one material from `material()` painted, and a null one is passed over
  // without a log line, while mesh renderers have all of theirs painted.
  if (gb::SkinnedMeshRenderer* skin = enemy.gameObject().GetComponentInChildren<gb::SkinnedMeshRenderer>(true)) {
    if (gb::Material* material = skin->material()) Paint(*material);
  } else {
    gb::Log::Info("Red enemy: " + enemy.gameObject().name() + " has no skinned renderer; its body is left as it is");
  }
  for (gb::MeshRenderer* renderer : enemy.gameObject().GetComponentsInChildren<gb::MeshRenderer>(true))
    for (const auto& material : renderer->materials()) Paint(*material);
}

void GameCommands::CMD_RED_ENEMY() {
  // Paints the enemies that exist at this moment and leaves `redEnemy` alone, so enemies that
  // start later are not covered by this call.
  for (Enemy* enemy : engine().FindObjectsOfType<Enemy>()) MakeRed(*enemy);
}

void GameCommands::CMD_DISABLE_ADS() {
  if (Rewarded* gateway = engine().FindObjectOfType<Rewarded>()) gateway->SetAdsEnabled(false);
  else gb::Log::Info("Hide Ads: no ad gateway in the scenes");
  // Runs even when no gateway was found, so a banner already on screen is hidden either way.
  engine().platform().ads().HideBanner();
}

// Clears the flag and nothing more; `ApplyHideMark` does the hiding on the next `Update`.
void GameCommands::CMD_HIDE_UIi() { uiEnabled = false; }

void GameCommands::CMD_RESET_LEVEL() {
  GameController* controller = engine().FindObjectOfType<GameController>();
  if (!controller || !controller->gameModel) {
    gb::Log::Info("Reset to beginning: no game controller");
    return;
  }
  // The level is zeroed before the save so that the saved model already holds 0, and `NextLevel`
  // runs last, when both are done.
  controller->gameModel->Level = 0;
  SaveMeEx::SaveMe(*controller->gameModel);
  controller->NextLevel(false);
}

void GameCommands::CMD_UNLOCK_ALL() {
  ShopController* shop = engine().FindObjectOfType<ShopController>();
  if (!shop || !shop->Model) {
    gb::Log::Info("Unlock all items: no shop controller with a catalogue; nothing to unlock");
    return;
  }
  // Null entries and items already unlocked are skipped, so a second press does not unlock an item
  // again.
  for (ItemModel* item : shop->Model->Items)
    if (item && !item->IsUnlocked()) shop->UnlockItem(*item);
}

void GameCommands::CMD_FINISH_LEVEL() {
  GameController* controller = engine().FindObjectOfType<GameController>();
  if (!controller || !controller->gameModel) {
    gb::Log::Info("Win Level: no game controller");
    return;
  }
  // The command's key can go down at any moment, in menus too, so a win is passed on only from the
  // Game state.
  if (controller->gameModel->State != GameState::Game) {
    gb::Log::Info("Win Level: no level is being played (state " + std::string(ToString(controller->gameModel->State)) +
                  "); ignored");
    return;
  }
  controller->FinishLevel(true, 1);
}

void GameCommands::SetEnemySize(float v) {
  // The size is stored first so that enemies starting later can take it. It replaces the scale on
  // all three axes rather than multiplying it: 2 gives (2, 2, 2) whatever the scale was. Nothing
  // is clamped here; the 1 to 3 range stands in the registration.
  enemySize = v;
  for (Enemy* enemy : engine().FindObjectsOfType<Enemy>()) enemy->transform().SetLocalScale(glm::vec3(v));
}

int GameCommands::GetSelectedLevel() const {
  const HyperLoader* loader = engine().FindObjectOfType<HyperLoader>();
  if (!loader || !loader->CurrentLevel) return -1;
  // The result is a place in the list, not a build index: with entries of build index 3, 4 and 5
  // and the second one current, it is 1. A current level that is not listed gives -1, as does a
  // missing loader.
  const auto at = std::find(loader->Levels.begin(), loader->Levels.end(), *loader->CurrentLevel);
  return at == loader->Levels.end() ? -1 : static_cast<int>(at - loader->Levels.begin());
}

void GameCommands::SetSelectedLevel(int ix) {
  const HyperLoader* loader = engine().FindObjectOfType<HyperLoader>();
  // A missing loader counts as "not listed" and gets the same warning.
  const bool listed = loader && std::any_of(loader->Levels.begin(), loader->Levels.end(),
                                            [ix](const SceneWrapper& entry) { return entry.ix == ix; });
  if (!listed) {
    gb::Log::Warning("Level: build index " + std::to_string(ix) + " is not in the level list; ignored");
    return;
  }
  GameController* controller = engine().FindObjectOfType<GameController>();
  if (!controller) {
    gb::Log::Info("Level: no game controller");
    return;
  }
  // Written only after both checks have passed, so a refused request leaves the previous selection
  // in place.
  selectedLevel = ix;
  controller->LoadGame(ix);
}

SelectorList<int> GameCommands::GetLevelValues() const {
  SelectorList<int> values;
  // Each value is the build index that `SetSelectedLevel` expects. Without a loader the list is
  // empty.
  if (const HyperLoader* loader = engine().FindObjectOfType<HyperLoader>())
    for (const SceneWrapper& entry : loader->Levels) values.Add(entry.scene, entry.ix);
  return values;
}

void GameCommands::Update() {
  GiveNewEnemiesTheirConsolePart();
  ApplyHideMark();
}

void GameCommands::GiveNewEnemiesTheirConsolePart() {
  bool someWithout = false;
  // This first pass only looks, and on frames where every enemy has its part the work ends here.
  // Components are added in a second loop over a collected list, not while the objects are still
  // being walked.
  engine().ForEachObjectOfType<Enemy>([&](Enemy& enemy) {
    someWithout = someWithout || !enemy.gameObject().GetComponent<ConsoleEnemy>();
  });
  if (!someWithout) return;
  for (Enemy* enemy : engine().FindObjectsOfType<Enemy>())
    if (!enemy->gameObject().GetComponent<ConsoleEnemy>()) enemy->gameObject().AddComponent<ConsoleEnemy>();
}

void GameCommands::ApplyHideMark() {
  engine().ForEachObjectOfType<HyperView>([&](HyperView& view) {
    // `typeid` on the reference gives the view's actual class. The walk through the registry's
    // base types runs once per class and its answer is kept: three views of one class cost one
    // walk, and later frames only read the stored flag.
    auto [at, fresh] = _hidableTypes.try_emplace(typeid(view), false);
    if (fresh) at->second = HidableAttribute::IsOn(typeid(view));
    if (!at->second) return;
    gb::GameObject* object = view.View.Get();
    if (!object) return;
    // Hidden while the interface is off; a view shown meanwhile comes back when it is on again.
    if (!uiEnabled && object->activeSelf()) object->SetActive(false);
    else if (uiEnabled && view.IsViewActive() && !object->activeSelf()) object->SetActive(true);
  });
}

// Each `.Command` marks the member registered just before it, so the two must stay together.
// "Level" refers to its listing method by a string, which has to match the name `GetLevelValues`
// is registered under.
static const bool registered = gb::RegisterType<GameCommands>("GameCommands")
    .Field("enemySize", &GameCommands::enemySize, 1.0, 3.0)
    .Field("redEnemy", &GameCommands::redEnemy)
    .Field("uiEnabled", &GameCommands::uiEnabled)
    .Field("selectedLevel", &GameCommands::selectedLevel, gb::kNotInScene)
    .Method("CMD_CHROMAKEY", &GameCommands::CMD_CHROMAKEY).Command(ConsoleCommand("Chromakey"))
    .Method("CMD_RED_ENEMY", &GameCommands::CMD_RED_ENEMY).Command(ConsoleCommand("Red enemy"))
    .Method("CMD_DISABLE_ADS", &GameCommands::CMD_DISABLE_ADS).Command(ConsoleCommand("Hide Ads"))
    .Method("CMD_HIDE_UIi", &GameCommands::CMD_HIDE_UIi).Command(ConsoleCommand("Hide UI"))
    .Method("CMD_RESET_LEVEL", &GameCommands::CMD_RESET_LEVEL).Command(ConsoleCommand("Reset to beginning"))
    .Method("CMD_UNLOCK_ALL", &GameCommands::CMD_UNLOCK_ALL).Command(ConsoleCommand("Unlock all items"))
    .Method("CMD_FINISH_LEVEL", &GameCommands::CMD_FINISH_LEVEL).Command(ConsoleCommand("Win Level", gb::Key::W))
    .Property<float>("CMD_ENEMY_SIZE", &GameCommands::GetEnemySize, &GameCommands::SetEnemySize, gb::kNotInScene)
    .Command(ConsoleCommand("Enemy size", 1.0f, 3.0f))
    .Method("GetLevelValues", &GameCommands::GetLevelValues)
    .Property<int>("CMD_SELECT_LEVEL", &GameCommands::GetSelectedLevel, &GameCommands::SetSelectedLevel, gb::kNotInScene)
    .Command(ConsoleCommand("Level", std::string("GetLevelValues")));

}  // namespace gluebound
