/*
 * Loads the string table, gives each scene one GameTexts that shares it, and re-labels the scene
 * on a language switch. For looks for the scene's system first and otherwise goes through
 * LoadTable, which asks the resource store before it reads the disk. Scenes on one store therefore
 * share a single table, while each keeps its own language.
 */
#include "core/GameTexts.h"

#include "core/LocalizedText.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace swirl
{

GameTexts::GameTexts(std::shared_ptr<const TextTable> t) : table(std::move(t))
{
    // Tests the member, as the parameter has already been moved from.
    if (!table)
        throw std::invalid_argument("GameTexts: no string table");
}

std::shared_ptr<const TextTable> GameTexts::LoadTable(ResourceStore& store)
{
    if (store.HasData(TextTable::RESOURCE_PATH))
        return store.GetData<TextTable>(TextTable::RESOURCE_PATH);
    std::filesystem::path file = store.DataRoot() / TextTable::FILE;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error(Str("the string table '", file.string(), "' could not be read"));
    std::ostringstream text;
    text << in.rdbuf();
    // Parsed before it is registered, so a table that fails to parse is never kept and the next
    // call reads the file again.
    auto table = std::make_shared<TextTable>(TextTable::Parse(text.str(), file.string()));
    store.RegisterData(std::string(TextTable::RESOURCE_PATH), table);
    return table;
}

GameTexts& GameTexts::For(Scene& scene)
{
    if (GameTexts* texts = scene.GetSystem<GameTexts>())
        return *texts;
    return scene.AddSystem(std::make_unique<GameTexts>(LoadTable(scene.Engine().GetResources())));
}

void GameTexts::SetLanguage(Scene& scene, Language next)
{
    language = next;
    // Switched-off screens are re-labelled too, so a panel shown later already reads right.
    std::vector<LocalizedText*> labels;
    for (Transform* root : scene.Roots())
        root->GetGameObject().GetComponentsInChildren<LocalizedText>(labels, true);
    for (LocalizedText* label : labels)
        label->Apply();
}

} // namespace swirl
