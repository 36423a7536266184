/*
 * Splits the text at its dots, checks that every segment is base64url, then reads the first one
 * field by field through Decoder into a TcModel. Each read moves one shared bit position, so the
 * calls must follow the order in which the fields are written. The first fault is kept in the
 * Decoder and tested once after the last field, which is why the reads in between need no checks.
 * The later segments are not interpreted, only copied.
 */
#include "platform/consent/TcDecoder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/consent/Base64Url.h"
#include "platform/consent/BitStream.h"
#include "platform/consent/TcFields.h"

namespace platform::consent {
namespace {

// Stops at the first fault; later reads then return zeros and are not looked at.
class Decoder {
public:
    // BitReader keeps a reference, so the vector passed in must outlive the Decoder.
    explicit Decoder(const std::vector<bool>& bits) : in_(bits), total_(bits.size()) {}

    std::uint64_t Field(const char* name, int width) {
        if (Failed()) return 0;
        std::optional<std::uint64_t> value = in_.Read(width);
        if (!value) {
            Fail("the core segment ends inside " + std::string(name) + " (at bit " +
                 std::to_string(in_.Position()) + " of " + std::to_string(total_) + ")");
            return 0;
        }
        return *value;
    }

    bool Flag(const char* name) { return Field(name, 1) != 0; }

    // Read one bit at a time because the first bit in the string is bit 0 of the set, the reverse
    // of how Field weighs bits.
    template <std::size_t N>
    std::bitset<N> Bits(const char* name) {
        std::bitset<N> set;
        for (std::size_t i = 0; i < N && !Failed(); ++i)
            set[i] = Flag(name);
        return set;
    }

    std::string Letters(const char* name) {
        std::string text;
        for (int i = 0; i < 2; ++i) {
            std::uint64_t letter = Field(name, fields::LETTER);
            // Six bits can hold up to 63 but only 0 to 25 are letters. The fallback to 'A' keeps
            // the cast in range, and the recorded fault discards the text anyway.
            if (letter > 25)
                Fail(std::string(name) + " holds " + std::to_string(letter) + ", not a letter A-Z");
            text.push_back(static_cast<char>('A' + (letter > 25 ? 0 : letter)));
        }
        return text;
    }

    // NumEntries, then each a single id or a first-last pair; sorted and merged.
    std::vector<VendorRange> Ranges(const char* name, std::uint32_t maxId) {
        // An entry takes 17 bits for a single id (flag and id) or 33 for a pair. The reads are
        // separate statements because their order decides which bits each one gets.
        std::vector<VendorRange> ranges;
        std::uint64_t count = Field(name, fields::NUM_ENTRIES);
        for (std::uint64_t i = 0; i < count && !Failed(); ++i) {
            bool isRange = Flag(name);
            auto first = static_cast<std::uint16_t>(Field(name, fields::VENDOR_ID));
            auto last = isRange ? static_cast<std::uint16_t>(Field(name, fields::VENDOR_ID)) : first;
            if (Failed()) break;
            // A single id has last equal to first, so the same test covers both kinds of entry.
            if (first == 0 || last < first || last > maxId) {
                Fail(std::string(name) + " has the vendor range " + std::to_string(first) + "-" +
                     std::to_string(last) +
                     (last > maxId ? " past its MaxVendorId " + std::to_string(maxId) : ""));
                break;
            }
            ranges.push_back({first, last});
        }
        std::sort(ranges.begin(), ranges.end(),
                  [](const VendorRange& a, const VendorRange& b) { return a.first < b.first; });
        std::vector<VendorRange> merged;
        for (const VendorRange& r : ranges) {
            // The + 1 joins neighbours as well as overlaps: 1-3 and 4-6 become 1-6, while 1-3 and
            // 5-6 stay apart. Taking the larger end matters for a nested range, as 2-4 after 1-10
            // must leave 1-10. The sort above makes comparing with the last merged range enough.
            if (!merged.empty() && static_cast<std::uint32_t>(merged.back().last) + 1 >= r.first)
                merged.back().last = std::max(merged.back().last, r.last);
            else
                merged.push_back(r);
        }
        return merged;
    }

    // The section starts with the highest id and a flag; then come either range entries or one bit
    // for each id from 1 to that highest id.
    VendorIds Vendors(const char* name, bool* asRanges) {
        VendorIds ids;
        auto maxId = static_cast<std::uint32_t>(Field(name, fields::VENDOR_ID));
        *asRanges = Flag(name);
        if (*asRanges) {
            // The counters here and below are 32 bits wide because a 16-bit one would wrap at
            // 65535 and the loop would not end.
            for (const VendorRange& r : Ranges(name, maxId))
                for (std::uint32_t id = r.first; id <= r.last; ++id)
                    ids.insert(static_cast<std::uint16_t>(id));
            return ids;
        }
        for (std::uint32_t id = 1; id <= maxId && !Failed(); ++id)
            if (Flag(name)) ids.insert(static_cast<std::uint16_t>(id));
        return ids;
    }

    // Later faults are often consequences of the first, so they do not replace it. The message
    // must not be empty, since Failed judges by that alone.
    void Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
    }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    BitReader in_;
    std::size_t total_;
    std::string error_;
};

// Starts from a fresh result, so a failure carries no model and none of the section flags read so
// far.
TcDecodeResult Error(std::string message) {
    TcDecodeResult result;
    result.error = std::move(message);
    return result;
}

}  // namespace

TcDecodeResult DecodeTcString(std::string_view text) {
    if (text.empty()) return Error("the TC string is empty");
    std::vector<std::string_view> segments;
    // A trailing dot leaves an empty last segment, which the next loop rejects: "AA." splits into
    // "AA" and "".
    for (std::size_t start = 0;;) {
        std::size_t dot = text.find('.', start);
        segments.push_back(
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // Where the current segment starts in the whole text, so that a fault is reported by its place
    // there. In "AA.B=" the second segment starts at 3 and fails at 1, which is reported as
    // character 5.
    std::size_t offset = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].empty())
            return Error("segment " + std::to_string(i + 1) + " of the TC string is empty");
        std::size_t badAt = 0;
        if (!DecodeBase64Url(segments[i], &badAt)) {
            std::size_t at = offset + badAt;
            // Unsigned, so that bytes from 0x80 up are shown as 128 to 255 and not as negative
            // numbers.
            unsigned char c = static_cast<unsigned char>(text[at]);
            std::string shown =
                c >= 0x20 && c < 0x7f ? "'" + std::string(1, text[at]) + "'" : "byte " + std::to_string(c);
            return Error("character " + std::to_string(at + 1) + " (" + shown + ") is not base64url");
        }
        offset += segments[i].size() + 1;
    }

    // Dereferenced without a test because the loop above has already returned for any segment that
    // does not decode.
    std::vector<bool> bits = *DecodeBase64Url(segments[0]);
    Decoder d(bits);
    TcModel m;
    std::uint64_t version = d.Field("Version", fields::VERSION);
    // Tested before the other fields, as another version may lay them out differently: "B" reports
    // version 1, while "C" passes as 2 and then ends inside Created.
    if (!d.Failed() && version != TcModel::VERSION)
        return Error("version " + std::to_string(version) + " is not 2: not a TCF v2 string");
    m.created = static_cast<std::int64_t>(d.Field("Created", fields::TIME));
    m.lastUpdated = static_cast<std::int64_t>(d.Field("LastUpdated", fields::TIME));
    m.cmpId = static_cast<std::uint16_t>(d.Field("CmpId", fields::CMP_ID));
    m.cmpVersion = static_cast<std::uint16_t>(d.Field("CmpVersion", fields::CMP_VERSION));
    m.consentScreen = static_cast<std::uint8_t>(d.Field("ConsentScreen", fields::CONSENT_SCREEN));
    m.consentLanguage = d.Letters("ConsentLanguage");
    m.vendorListVersion =
        static_cast<std::uint16_t>(d.Field("VendorListVersion", fields::VENDOR_LIST_VERSION));
    m.policyVersion = static_cast<std::uint8_t>(d.Field("TcfPolicyVersion", fields::POLICY_VERSION));
    m.isServiceSpecific = d.Flag("IsServiceSpecific");
    m.useNonStandardTexts = d.Flag("UseNonStandardTexts");
    m.specialFeatureOptIns = d.Bits<fields::SPECIAL_FEATURES>("SpecialFeatureOptIns");
    m.purposesConsent = d.Bits<fields::PURPOSES>("PurposesConsent");
    m.purposesLITransparency = d.Bits<fields::PURPOSES>("PurposesLITransparency");
    m.purposeOneTreatment = d.Flag("PurposeOneTreatment");
    m.publisherCC = d.Letters("PublisherCC");
    TcDecodeResult result;
    m.vendorConsents = d.Vendors("VendorConsents", &result.vendorConsentsAsRanges);
    m.vendorLegitimateInterests =
        d.Vendors("VendorLegitimateInterests", &result.vendorLegitimateInterestsAsRanges);
    std::uint64_t restrictions = d.Field("NumPubRestrictions", fields::NUM_PUB_RESTRICTIONS);
    for (std::uint64_t i = 0; i < restrictions && !d.Failed(); ++i) {
        PublisherRestriction r;
        r.purposeId =
            static_cast<std::uint8_t>(d.Field("a publisher restriction's PurposeId", fields::PURPOSE_ID));
        r.restrictionType = static_cast<std::uint8_t>(
            d.Field("a publisher restriction's RestrictionType", fields::RESTRICTION_TYPE));
        // A restriction has no highest id of its own, so the limit is the largest 16-bit value and
        // excludes nothing.
        r.vendors = d.Ranges("a publisher restriction's vendors", 0xFFFF);
        if (!d.Failed() && r.purposeId == 0) d.Fail("a publisher restriction has purpose id 0");
        m.publisherRestrictions.push_back(std::move(r));
    }
    // Covers every read above. Bits left after the last restriction are not looked at, which lets
    // the encoder's padding through.
    if (d.Failed()) return Error(d.Error());

    for (std::size_t i = 1; i < segments.size(); ++i)
        m.otherSegments.emplace_back(segments[i]);
    result.model = std::move(m);
    return result;
}

}  // namespace platform::consent
