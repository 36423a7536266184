/*
 * Fills a table of SDL_ttf function pointers by opening the shared library at run time, once per
 * process. The work sits in the initializer of a static local, so concurrent first callers wait
 * for a single load and later calls only read the stored result.
 */
#include "engine/render/TextRendererTtf.h"

#include <memory>

#include "engine/core/SharedLibrary.h"

namespace engine::text_internal {

const TtfApi* LoadTtf(std::string* error) {
    struct Loaded {
        std::unique_ptr<TtfApi> api;
        std::string error;
    };
    // Never destroyed: a renderer may still close its fonts during static teardown.
    static const Loaded* loaded = [] {
        auto* result = new Loaded();
        auto api = std::make_unique<TtfApi>();
        SymbolBinder bind;
        bind.Library("libSDL2_ttf-2.0.so.0")
            .Bind(api->init, TRAILTOWN_LIBRARY_FUNCTION(TTF_Init))
            .Bind(api->quit, TRAILTOWN_LIBRARY_FUNCTION(TTF_Quit))
            .Bind(api->openFont, TRAILTOWN_LIBRARY_FUNCTION(TTF_OpenFont))
            .Bind(api->closeFont, TRAILTOWN_LIBRARY_FUNCTION(TTF_CloseFont))
            .Bind(api->setFontOutline, TRAILTOWN_LIBRARY_FUNCTION(TTF_SetFontOutline))
            .Bind(api->setFontWrappedAlign, TRAILTOWN_LIBRARY_FUNCTION(TTF_SetFontWrappedAlign))
            .Bind(api->renderUtf8BlendedWrapped, TRAILTOWN_LIBRARY_FUNCTION(TTF_RenderUTF8_Blended_Wrapped));
        // The table is kept only when the binder reports success, so callers test one pointer
        // instead of each function.
        if (bind.Ok())
            result->api = std::move(api);
        else
            result->error = bind.Error();
        return result;
    }();
    // error may be null. After a failed load each call copies the text again; on success the
    // string is left untouched.
    if (!loaded->api && error) *error = loaded->error;
    return loaded->api.get();
}

}  // namespace engine::text_internal
