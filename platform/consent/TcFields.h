// The widths in bits of the TC string's fields, shared by its encoder and decoder.
#pragma once

namespace platform::consent::fields {

constexpr int VERSION = 6;
constexpr int TIME = 36;
constexpr int CMP_ID = 12;
constexpr int CMP_VERSION = 12;
constexpr int CONSENT_SCREEN = 6;
constexpr int LETTER = 6;
constexpr int VENDOR_LIST_VERSION = 12;
constexpr int POLICY_VERSION = 6;
constexpr int SPECIAL_FEATURES = 12;
constexpr int PURPOSES = 24;
constexpr int VENDOR_ID = 16;
constexpr int NUM_ENTRIES = 12;
constexpr int NUM_PUB_RESTRICTIONS = 12;
constexpr int PURPOSE_ID = 6;
constexpr int RESTRICTION_TYPE = 2;
constexpr int SEGMENT_TYPE = 3;

}  // namespace platform::consent::fields
