// Reads a TCF v2 TC string back into a TcModel. Any text: what is not a TC string gives an error
// naming the fault, never a partial model.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/consent/TcModel.h"

namespace platform::consent {

struct TcDecodeResult {
    std::optional<TcModel> model;
    std::string error;
    // How each vendor section was written.
    bool vendorConsentsAsRanges = false;
    bool vendorLegitimateInterestsAsRanges = false;
    bool Ok() const { return model.has_value(); }
};

TcDecodeResult DecodeTcString(std::string_view text);

}  // namespace platform::consent
