/*
 * Writes a model's fields in the order the decoder reads them, then pads the core bits to whole
 * bytes, encodes them and appends the other segments. Encoder gathers the bits and remembers the
 * first fault. Writing goes on after a fault, but the bits are then thrown away and only the error
 * is returned. Each vendor set is written as ranges or as a bit field, by the caller's choice or
 * by size.
 */
#include "platform/consent/TcEncoder.h"

#include <utility>

#include "platform/consent/Base64Url.h"
#include "platform/consent/BitStream.h"
#include "platform/consent/TcFields.h"

namespace platform::consent {
namespace {

using Ranges = std::vector<std::pair<std::uint16_t, std::uint16_t>>;

// The set iterates in ascending order, so comparing with the last range is enough: 1, 2, 3, 7
// gives 1-3 and 7-7.
Ranges ToRanges(const VendorIds& ids) {
    Ranges ranges;
    for (std::uint16_t id : ids) {
        if (!ranges.empty() && ranges.back().second + 1 == id)
            ranges.back().second = id;
        else
            ranges.emplace_back(id, id);
    }
    return ranges;
}

// Leaves out the highest id and the flag, which both forms need, so the result compares directly
// with the bit field's length.
std::size_t RangeBits(const Ranges& ranges) {
    std::size_t bits = fields::NUM_ENTRIES;
    for (const auto& [first, last] : ranges)
        bits += 1 + fields::VENDOR_ID + (first == last ? 0 : fields::VENDOR_ID);
    return bits;
}

// A count above 4095 would lose its high bits here, so both callers test for it.
void WriteRanges(BitWriter& out, const Ranges& ranges) {
    out.Write(ranges.size(), fields::NUM_ENTRIES);
    for (const auto& [first, last] : ranges) {
        out.WriteBool(first != last);
        out.Write(first, fields::VENDOR_ID);
        if (first != last) out.Write(last, fields::VENDOR_ID);
    }
}

class Encoder {
public:
    explicit Encoder(VendorEncoding vendors) : vendors_(vendors) {}

    void Field(const char* name, std::uint64_t value, int width) {
        // Anything left after the shift lies above the field; the width must stay below 64 for the
        // shift to be defined.
        if (value >> width)
            Fail(std::string(name) + " " + std::to_string(value) + " does not fit in " +
                 std::to_string(width) + " bits");
        out_.Write(value, width);
    }

    void Flag(bool value) { out_.WriteBool(value); }

    template <std::size_t N>
    void Bits(const std::bitset<N>& set) {
        for (std::size_t i = 0; i < N; ++i)
            out_.WriteBool(set[i]);
    }

    void Letters(const char* name, const std::string& text) {
        // The size is tested first, so the two characters are read only when they exist. "EN" is
        // written as 4 and 13.
        if (text.size() != 2 || text[0] < 'A' || text[0] > 'Z' || text[1] < 'A' || text[1] > 'Z') {
            Fail(std::string(name) + " \"" + text + "\" is not two letters A-Z");
            out_.Write(0, 2 * fields::LETTER);
            return;
        }
        for (char c : text)
            out_.Write(static_cast<std::uint64_t>(c - 'A'), fields::LETTER);
    }

    void Vendors(const char* name, const VendorIds& ids) {
        if (ids.count(0)) Fail(std::string(name) + " holds vendor id 0");
        // The largest id, as the set is sorted; an empty set gives 0 and then a bit field of no
        // bits.
        std::uint16_t maxId = ids.empty() ? 0 : *ids.rbegin();
        out_.Write(maxId, fields::VENDOR_ID);
        Ranges ranges = ToRanges(ids);
        // For the single id 1000, ranges take 12 + 17 = 29 bits against 1000, so they win. For
        // 1-3, 10, 25 and 50 they take 96 against 50, so the bit field does; it also wins a tie.
        bool useRanges = vendors_ == VendorEncoding::Ranges ||
                         (vendors_ == VendorEncoding::Shortest && RangeBits(ranges) < maxId);
        // Only a forced Ranges gets here: 4096 entries need at least 12 + 4096 * 17 = 69644 bits,
        // more than the longest bit field of 65535, so Shortest has already turned them down.
        if (useRanges && ranges.size() >> fields::NUM_ENTRIES) {
            if (vendors_ == VendorEncoding::Ranges) Fail(std::string(name) + " needs more than 4095 ranges");
            useRanges = false;
        }
        out_.WriteBool(useRanges);
        if (useRanges) {
            WriteRanges(out_, ranges);
            return;
        }
        for (std::uint32_t id = 1; id <= maxId; ++id)
            out_.WriteBool(ids.count(static_cast<std::uint16_t>(id)) != 0);
    }

    // Ranges are written in the order given, neither sorted nor merged. The decoder does both, so
    // a model with unsorted ranges does not come back equal.
    void Restrictions(const std::vector<PublisherRestriction>& restrictions) {
        Field("NumPubRestrictions", restrictions.size(), fields::NUM_PUB_RESTRICTIONS);
        for (const PublisherRestriction& r : restrictions) {
            if (r.purposeId == 0) Fail("a publisher restriction has purpose id 0");
            Field("a publisher restriction's PurposeId", r.purposeId, fields::PURPOSE_ID);
            Field("a publisher restriction's RestrictionType", r.restrictionType, fields::RESTRICTION_TYPE);
            Ranges ranges;
            for (const VendorRange& range : r.vendors) {
                if (range.first == 0 || range.last < range.first)
                    Fail("a publisher restriction has the vendor range " + std::to_string(range.first) + "-" +
                         std::to_string(range.last));
                ranges.emplace_back(range.first, range.last);
            }
            if (ranges.size() >> fields::NUM_ENTRIES)
                Fail("a publisher restriction needs more than 4095 ranges");
            WriteRanges(out_, ranges);
        }
    }

    void Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
    }

    const std::string& Error() const { return error_; }
    const BitWriter& Out() const { return out_; }

private:
    VendorEncoding vendors_;
    BitWriter out_;
    std::string error_;
};

}  // namespace

TcEncodeResult EncodeTcString(const TcModel& m, VendorEncoding vendors) {
    Encoder e(vendors);
    e.Field("Version", TcModel::VERSION, fields::VERSION);
    // Must come before the Field calls: -1 cast to unsigned is huge and would be reported as not
    // fitting in 36 bits, and only the first message is kept.
    if (m.created < 0) e.Fail("Created is before 1970");
    if (m.lastUpdated < 0) e.Fail("LastUpdated is before 1970");
    e.Field("Created", static_cast<std::uint64_t>(m.created), fields::TIME);
    e.Field("LastUpdated", static_cast<std::uint64_t>(m.lastUpdated), fields::TIME);
    e.Field("CmpId", m.cmpId, fields::CMP_ID);
    e.Field("CmpVersion", m.cmpVersion, fields::CMP_VERSION);
    e.Field("ConsentScreen", m.consentScreen, fields::CONSENT_SCREEN);
    e.Letters("ConsentLanguage", m.consentLanguage);
    e.Field("VendorListVersion", m.vendorListVersion, fields::VENDOR_LIST_VERSION);
    e.Field("TcfPolicyVersion", m.policyVersion, fields::POLICY_VERSION);
    e.Flag(m.isServiceSpecific);
    e.Flag(m.useNonStandardTexts);
    e.Bits(m.specialFeatureOptIns);
    e.Bits(m.purposesConsent);
    e.Bits(m.purposesLITransparency);
    e.Flag(m.purposeOneTreatment);
    e.Letters("PublisherCC", m.publisherCC);
    e.Vendors("VendorConsents", m.vendorConsents);
    e.Vendors("VendorLegitimateInterests", m.vendorLegitimateInterests);
    e.Restrictions(m.publisherRestrictions);

    TcEncodeResult result;
    for (const std::string& segment : m.otherSegments) {
        auto bits = DecodeBase64Url(segment);
        // Emptiness needs its own test because an empty text decodes successfully to no bits.
        if (segment.empty() || !bits) e.Fail("a segment after the core one is not base64url");
    }
    if (!e.Error().empty()) {
        result.error = e.Error();
        return result;
    }
    // Whole bytes, as the format's readers expect: the last character's spare bits are zero.
    std::vector<bool> bits = e.Out().Bits();
    // With no vendors and no restrictions the core is 259 bits, padded here to 264, which makes 44
    // characters.
    bits.resize((bits.size() + 7) / 8 * 8, false);
    result.text = EncodeBase64Url(bits);
    for (const std::string& segment : m.otherSegments)
        result.text += "." + segment;
    return result;
}

}  // namespace platform::consent
