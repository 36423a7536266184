// Scene and template files, with every component type of the game registered so that real fields,
// enums, references and templates are read.
#include <set>
#include <string>

#include "app/TypeRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/SceneIO.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

const std::string LABEL = "fuzz.json";

void CheckResult(const engine::SceneData& data, bool isTemplate) {
    if (!data.ok) {
        FUZZ_CHECK(data.objects.empty());
        FUZZ_CHECK(data.error.rfind(LABEL + ":", 0) == 0);
        return;
    }
    FUZZ_CHECK(data.error.empty());
    if (isTemplate) FUZZ_CHECK(!data.objects.empty());
    // Parents come before their children, and every parent is one of the objects read.
    std::set<const engine::Transform*> seen;
    for (const auto& object : data.objects) {
        FUZZ_CHECK(object && object->transform);
        if (const engine::Transform* parent = object->transform->GetParent())
            FUZZ_CHECK(seen.count(parent) == 1);
        seen.insert(object->transform);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsole(false);
    trailtown::RegisterAllTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    // A fresh library each time: templates named by the input load from content/ the same way on every run.
    {
        engine::TemplateLibrary templates;
        CheckResult(engine::ReadScene(text, LABEL, templates), false);
    }
    {
        engine::TemplateLibrary templates;
        CheckResult(engine::ReadTemplate(text, LABEL, templates), true);
    }
    return 0;
}
