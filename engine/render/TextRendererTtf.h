// The SDL_ttf functions the text renderer calls, taken from the library when the first label is drawn:
// linked, it loads FreeType, HarfBuzz and their own dependencies at start even for runs that draw no
// text (headless ones). Internal to the text renderer.
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace engine::text_internal {

struct TtfApi {
    decltype(&TTF_Init) init = nullptr;
    decltype(&TTF_Quit) quit = nullptr;
    decltype(&TTF_OpenFont) openFont = nullptr;
    decltype(&TTF_CloseFont) closeFont = nullptr;
    decltype(&TTF_SetFontOutline) setFontOutline = nullptr;
    decltype(&TTF_SetFontWrappedAlign) setFontWrappedAlign = nullptr;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) renderUtf8BlendedWrapped = nullptr;
};

// Loaded on the first call and kept until exit; later calls give the same table or the same failure,
// which names the library or the missing function.
const TtfApi* LoadTtf(std::string* error);

}  // namespace engine::text_internal
