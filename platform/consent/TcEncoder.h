// Writes a TcModel as a TCF v2 TC string: the core segment in base64url without padding, then the
// model's other segments after '.'.
#pragma once

#include <string>

#include "platform/consent/TcModel.h"

namespace platform::consent {

// How a vendor section is written; both read the same.
enum class VendorEncoding { Shortest, BitField, Ranges };

struct TcEncodeResult {
    std::string text;   // empty when error is set
    std::string error;  // the first field that does not fit its width or alphabet
    bool Ok() const { return error.empty(); }
};

TcEncodeResult EncodeTcString(const TcModel& model, VendorEncoding vendors = VendorEncoding::Shortest);

}  // namespace platform::consent
