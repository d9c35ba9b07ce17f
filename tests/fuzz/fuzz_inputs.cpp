#include "fuzz/fuzz_inputs.h"

#include "app/game_behaviours.h"
#include "hosts/headless/script.h"
#include "platform/behaviour/component_registry.h"
#include "platform/content/object_builder.h"
#include "platform/core/parse_json.h"
#include "platform/json/json_read.h"
#include "platform/log/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene/world.h"
#include "ads/settings.h"
#include "platform/content/platform_components.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace sidethink::fuzz {

namespace {

namespace fs = std::filesystem;

// A folder of this process's own for the files the readers open; emptied after
// each input and removed at exit.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "sidethink-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Writes one file in the emptied folder and answers its path.
    fs::path holding(const char* name, std::string_view text) const
    {
        empty();
        const fs::path file = m_path / name;
        std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        return file;
    }

    const fs::path& path() const { return m_path; }

private:
    void empty() const
    {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(m_path, ignored))
            fs::remove_all(entry.path(), ignored);
    }

    fs::path m_path;
};

const ScratchFolder& scratch()
{
    static const ScratchFolder folder;
    return folder;
}

const ComponentRegistry& registry()
{
    static const ComponentRegistry all = [] {
        ComponentRegistry made;
        registerPlatformComponents(made);
        registerGameBehaviours(made, defaultSettings());
        return made;
    }();
    return all;
}

}

void readContent(std::string_view input)
{
    Result<Json> document = parseJson(input, "fuzz.json");
    if (!document) {
        (void)document.error().describe();
        return;
    }
    World world;
    ContentErrors errors;
    ObjectBuilder builder(registry(), world, "fuzz.json", errors);
    if (document->isObject()) {
        if (const Json* objects = document->find("objects"); objects && objects->isArray())
            for (std::size_t i = 0; i < objects->size(); ++i)
                builder.build((*objects)[i], BuiltAs::SceneObject, "objects[" + std::to_string(i) + "]");
        if (const Json* object = document->find("object"))
            builder.build(*object, BuiltAs::Template, "object");
    }
    builder.finish();
    for (const ContentError& error : errors)
        (void)error.describe();
}

void openStore(std::string_view input)
{
    scratch().holding("preferences.json", input);
    Log log(LogEcho::Off);
    const OpenedStore opened = PreferenceStore::open(scratch().path(), log);
    (void)opened.store.values();
}

void readSettings(std::string_view input)
{
    Log log(LogEcho::Off);
    (void)loadSettings(scratch().holding("settings.json", input), log);
}

void splitScript(std::string_view input)
{
    std::vector<headless::ScriptSyntaxError> errors;
    (void)headless::splitScript(std::string(input), errors);
}

void readAndWriteJson(std::string_view input)
{
    const JsonRead read = readJson(input);
    if (!read.value) {
        (void)read.fault->describe();
        return;
    }
    for (const int indent : { -1, 2 }) {
        const std::string written = read.value->dump(indent);
        const JsonRead again = readJson(written);
        // A value that does not come back as it went is a fault of the writer or the reader.
        if (!again.value || !(*again.value == *read.value) || again.value->dump(indent) != written || !again.repeated.empty())
            std::abort();
    }
}

}
