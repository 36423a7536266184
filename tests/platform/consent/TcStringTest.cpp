// The TC string encoder and decoder against each other, against a published string and against
// input that is not a TC string.
#include <gtest/gtest.h>

#include <string>

#include "platform/consent/Base64Url.h"
#include "platform/consent/TcDecoder.h"
#include "platform/consent/TcEncoder.h"

namespace platform::consent {
namespace {

// Checks the TC string encoder and decoder by sending models through both and by feeding each of
// them input it has to refuse. Base() supplies a model the encoder accepts; the table functions
// change a few fields of it per case, and the parameterised suites run one test for each row.
// Refusal rows carry a piece of the expected error text. Malformed strings are mostly made at bit
// level: a good string is decoded to bits, cut at a known field offset, given hand-written fields
// and encoded again.
struct RoundTrip {
    std::string name;
    TcModel model;
    VendorEncoding encoding = VendorEncoding::Shortest;
    bool expectRanges = false;  // how the vendor consents come out
};

// Purpose ids count from 1 and bits from 0, so id 1 sets bit 0 and id 24 sets bit 23. An id
// outside 1-24 makes bitset::set throw std::out_of_range.
std::bitset<24> Purposes(std::initializer_list<int> ids) {
    std::bitset<24> bits;
    for (int id : ids)
        bits.set(static_cast<std::size_t>(id - 1));
    return bits;
}

// Has to stay a model the encoder accepts: the refusal cases change one field of it and expect
// that field to be named, and the spliced strings start from its encoding. No vendor or purpose is
// set here, which is why RejectAll uses it as it is.
TcModel Base() {
    TcModel m;
    m.created = 16'700'000'000;  // 2022-12-02 in deciseconds
    m.lastUpdated = 16'700'000'000;
    m.cmpId = 300;
    m.cmpVersion = 7;
    m.consentScreen = 1;
    m.vendorListVersion = 150;
    return m;
}

std::vector<RoundTrip> Cases() {
    std::vector<RoundTrip> cases;
    {
        TcModel m = Base();
        m.purposesConsent = Purposes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        m.purposesLITransparency = Purposes({2, 7, 8, 9, 10, 11});
        m.specialFeatureOptIns.set(0).set(1);
        // With 50 as the highest id a bit field takes 50 bits. Ranges would take 12 for the count,
        // 33 for 1-3 and 17 for each of three single ids, 96 in all, so the shortest form is the
        // bit field.
        m.vendorConsents = {1, 2, 3, 10, 25, 50};
        m.vendorLegitimateInterests = {1, 2, 3, 10, 25, 50};
        cases.push_back({"AcceptAll", m});
    }
    cases.push_back({"RejectAll", Base()});
    {
        TcModel m = Base();
        m.purposesConsent = Purposes({1, 7});
        m.vendorConsents = {4};
        cases.push_back({"ChosenPurposes", m});
    }
    {
        TcModel m = Base();
        // Left to itself the encoder would take ranges here: seven single ids cost 12 + 7 * 17 =
        // 131 bits against 700 for the bit field. The forced encoding is what makes this case test
        // a long bit field.
        m.vendorConsents = {1, 3, 5, 7, 9, 11, 700};
        cases.push_back({"VendorsAsBitField", m, VendorEncoding::BitField, false});
    }
    {
        TcModel m = Base();
        m.vendorConsents = {1, 3, 5, 7, 9, 11, 700};
        cases.push_back({"VendorsAsRanges", m, VendorEncoding::Ranges, true});
    }
    {
        TcModel m = Base();
        for (std::uint16_t id = 100; id <= 900; ++id)
            m.vendorConsents.insert(id);
        // The run 100-900 and the single id 65535 fit in 12 + 33 + 17 = 62 bits as ranges, while a
        // bit field would need 65535 bits. 65535 is also the largest id that 16 bits hold.
        m.vendorConsents.insert(65535);
        m.vendorLegitimateInterests = {2, 4};
        cases.push_back({"LongRunsPickRanges", m, VendorEncoding::Shortest, true});
    }
    {
        TcModel m = Base();
        m.created = 1;
        // The largest value of a 36-bit field. The refusal table holds its neighbour, 1 << 36, so
        // the two cases pin the limit from both sides.
        m.lastUpdated = (std::int64_t{1} << 36) - 1;
        cases.push_back({"TimesAtTheirLimits", m});
    }
    {
        TcModel m = Base();
        // Z and A are the two ends of the letter range, stored as 25 and 0.
        m.consentLanguage = "ZA";
        m.publisherCC = "FR";
        m.policyVersion = 4;
        m.isServiceSpecific = false;
        m.useNonStandardTexts = true;
        m.purposeOneTreatment = true;
        // The numbers below are the largest their fields hold, 4095 for 12 bits and 63 for 6, and
        // the bits set further down are the last of their bitsets. A field written too narrow or
        // shifted by one bit would change them.
        m.cmpId = 4095;
        m.cmpVersion = 4095;
        m.consentScreen = 63;
        m.vendorListVersion = 4095;
        m.specialFeatureOptIns.set(11);
        m.purposesConsent.set(23);
        m.purposesLITransparency.set(23);
        cases.push_back({"LanguageAndFlags", m});
    }
    {
        TcModel m = Base();
        // The range 1-1 covers one vendor and has to come back as that same pair; 300-65535
        // reaches the highest id.
        m.publisherRestrictions = {{2, 1, {{1, 1}, {5, 9}}}, {7, 0, {{300, 65535}}}};
        // The further segments have to come back with the same text and in the same order, as the
        // models are compared whole.
        m.otherSegments = {"IF0EWSQgAYWwgAA", "YAAAAAAAAAAA"};
        cases.push_back({"RestrictionsAndSegments", m});
    }
    return cases;
}

class TcStringRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(TcStringRoundTrip, DecodesToWhatWasEncoded) {
    const RoundTrip& c = GetParam();
    // A failed encode or decode ends the test at its ASSERT, before the text is decoded or the
    // model is dereferenced.
    TcEncodeResult encoded = EncodeTcString(c.model, c.encoding);
    ASSERT_TRUE(encoded.Ok()) << encoded.error;
    // The version fills the first six bits, which is exactly one base64url character: A is 0, B is
    // 1, C is 2.
    EXPECT_EQ(encoded.text[0], 'C') << "version 2 shows as a leading C";
    EXPECT_EQ(encoded.text.find('='), std::string::npos);
    TcDecodeResult decoded = DecodeTcString(encoded.text);
    ASSERT_TRUE(decoded.Ok()) << decoded.error << " in " << encoded.text;
    EXPECT_EQ(*decoded.model, c.model) << encoded.text;
    // Both vendor encodings decode to the same set of ids, so comparing models can't tell which
    // one was written; the decoder reports it separately.
    EXPECT_EQ(decoded.vendorConsentsAsRanges, c.expectRanges);
}

// The row's name becomes part of the test's name, so it has to be unique within its table and made
// of letters, digits or underscores. The same goes for the other tables.
INSTANTIATE_TEST_SUITE_P(Choices, TcStringRoundTrip, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// One run of 2000 ids costs 12 + 33 = 45 bits as a range against 2000 as a bit field. The 1000 odd
// ids cost 12 + 1000 * 17 = 17012 bits as ranges against 1999. The expected choice is taken from
// the lengths of the two forced encodings, not written down.
TEST(TcStringEncoder, PicksRangesForRunsAndABitFieldForScatteredIds) {
    TcModel runs = Base();
    for (std::uint16_t id = 1; id <= 2000; ++id)
        runs.vendorConsents.insert(id);
    TcModel scattered = Base();
    for (std::uint16_t id = 1; id <= 2000; id += 2)
        scattered.vendorConsents.insert(id);
    for (const TcModel& m : {runs, scattered}) {
        std::size_t ranges = EncodeTcString(m, VendorEncoding::Ranges).text.size();
        std::size_t bitField = EncodeTcString(m, VendorEncoding::BitField).text.size();
        TcDecodeResult shortest = DecodeTcString(EncodeTcString(m).text);
        ASSERT_TRUE(shortest.Ok());
        EXPECT_EQ(shortest.vendorConsentsAsRanges, ranges < bitField);
        EXPECT_LE(EncodeTcString(m).text.size(), std::min(ranges, bitField));
    }
}

struct BadModel {
    std::string name;
    TcModel model;
    std::string error;
};

class TcStringEncoderRefuses : public ::testing::TestWithParam<BadModel> {};

// A refusal leaves the text empty as well as setting the error, so a caller can't pick up half a
// string. The error is searched for a fragment, which lets a row name only the field.
TEST_P(TcStringEncoderRefuses, WhatDoesNotFit) {
    TcEncodeResult result = EncodeTcString(GetParam().model);
    EXPECT_FALSE(result.Ok());
    EXPECT_TRUE(result.text.empty());
    EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
}

// The model is reset to Base() before each case, so that a row has a single fault and the error
// can come only from that. Several values sit one past a limit: 4096 for 12 bits, 1 << 36 for 36
// bits, 64 for 6 bits.
std::vector<BadModel> BadModels() {
    std::vector<BadModel> out;
    TcModel m = Base();
    m.cmpId = 4096;
    out.push_back({"CmpIdTooWide", m, "CmpId 4096 does not fit in 12 bits"});
    m = Base();
    m.created = -1;
    out.push_back({"CreatedBefore1970", m, "Created is before 1970"});
    m = Base();
    m.lastUpdated = std::int64_t{1} << 36;
    out.push_back({"LastUpdatedTooLate", m, "LastUpdated"});
    m = Base();
    m.consentLanguage = "en";
    out.push_back({"LowerCaseLanguage", m, "ConsentLanguage \"en\" is not two letters A-Z"});
    m = Base();
    m.publisherCC = "DEU";
    out.push_back({"ThreeLetterCountry", m, "PublisherCC"});
    m = Base();
    m.vendorConsents = {0, 4};
    out.push_back({"VendorZero", m, "VendorConsents holds vendor id 0"});
    m = Base();
    m.publisherRestrictions = {{64, 0, {{1, 2}}}};
    out.push_back({"PurposeIdTooWide", m, "PurposeId 64"});
    m = Base();
    m.publisherRestrictions = {{1, 0, {{5, 2}}}};
    out.push_back({"BackwardsRange", m, "vendor range 5-2"});
    m = Base();
    m.otherSegments = {"not base64!"};
    out.push_back({"BadSegment", m, "not base64url"});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Fields, TcStringEncoderRefuses, ::testing::ValuesIn(BadModels()),
                         [](const auto& info) { return info.param.name; });

// The example of the IAB's reference decoder's command line, with the fields its README lists
// (npm package @iabtcf/cli, "Using"): a TCF v2.0 string of policy version 2.
TEST(TcStringDecoder, ReadsThePublishedExample) {
    TcDecodeResult r = DecodeTcString("COrVd1pOrVd1pACABCENAHCAAAAAAAAAAAiQAAAAAAAA");
    ASSERT_TRUE(r.Ok()) << r.error;
    const TcModel& m = *r.model;
    EXPECT_EQ(m.cmpId, 2);
    EXPECT_EQ(m.cmpVersion, 1);
    EXPECT_EQ(m.consentScreen, 2);
    EXPECT_EQ(m.consentLanguage, "EN");
    EXPECT_EQ(m.vendorListVersion, 7);
    EXPECT_EQ(m.policyVersion, 2);
    EXPECT_FALSE(m.isServiceSpecific);
    EXPECT_FALSE(m.useNonStandardTexts);
    EXPECT_FALSE(m.purposeOneTreatment);
    EXPECT_EQ(m.publisherCC, "ES");
    EXPECT_EQ(m.created, m.lastUpdated);
    // 2019-12-09 (UTC) or the early hours after it: the README shows it in two time zones.
    EXPECT_GE(m.created, 15'758'496'000);
    // Times are in tenths of a second, so a day is 86,400 * 10 = 864,000. The window runs from the
    // start of 2019-12-09 UTC up to, but not including, the start of the 11th.
    EXPECT_LT(m.created, 15'758'496'000 + 2 * 864'000);
    EXPECT_TRUE(m.vendorConsents.empty());
    EXPECT_TRUE(m.purposesConsent.none());
}

struct BadString {
    std::string name;
    std::string text;
    std::string error;
};

class TcStringDecoderRefuses : public ::testing::TestWithParam<BadString> {};

TEST_P(TcStringDecoderRefuses, WithAClearError) {
    TcDecodeResult r = DecodeTcString(GetParam().text);
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(r.error.find(GetParam().error), std::string::npos) << r.error;
}

// Drops the encoder's error, so it is only for models that are known to encode; a refused one
// would give an empty string.
std::string Encoded(const TcModel& m, VendorEncoding e = VendorEncoding::Shortest) {
    return EncodeTcString(m, e).text;
}

// A valid string's core bits with `tail` in place of its last `cut` bits.
std::string Spliced(const std::string& text, std::size_t keep, const std::vector<bool>& tail) {
    // Keeps the first `keep` bits and puts `tail` straight after them; what stood there before is
    // gone. The text has to be a single segment, since a '.' is no base64url character.
    std::vector<bool> bits = *DecodeBase64Url(text);
    bits.resize(keep);
    bits.insert(bits.end(), tail.begin(), tail.end());
    return EncodeBase64Url(bits);
}

// Writes the highest bit first, as the string's fields are read: Field(20, 16) gives eleven zeros
// and then 10100. Bits of the value above `width` are dropped.
std::vector<bool> Field(std::uint64_t value, int width) {
    std::vector<bool> bits;
    for (int b = width - 1; b >= 0; --b)
        bits.push_back(((value >> b) & 1u) != 0);
    return bits;
}

std::vector<bool> Join(std::initializer_list<std::vector<bool>> parts) {
    std::vector<bool> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Bits up to the vendor consent section: 6+36+36+12+12+6+12+12+6+1+1+12+24+24+1+12.
constexpr std::size_t VENDOR_SECTION_AT = 213;

// The cuts follow from six bits per character. 27 characters are 162 bits, inside PurposesConsent,
// which covers bits 152 to 175; 36 characters are 216 bits, three into the vendor section at 213.
// The short bit field has 5 of its 20 bits, and filling up the last character can't supply the
// other 15. The language case adds 200 zero bits so that the letter is at fault and not the
// length. Positions in the errors count characters from 1.
std::vector<BadString> BadStrings() {
    std::string good = Encoded(Base());
    std::vector<BadString> out = {
        {"Empty", "", "the TC string is empty"},
        {"VersionOne", "BOEFEAyOEFEAyAHABDENAI4AAAB9vABAASA", "version 1 is not 2"},
        {"VersionThree", EncodeBase64Url(Field(3, 6)) + good.substr(1), "version 3 is not 2"},
        {"Padding", good + "==", "is not base64url"},
        {"StandardBase64", "C+" + good.substr(2), "character 2 ('+') is not base64url"},
        {"ControlByte", good.substr(0, 5) + '\x01' + good.substr(6), "character 6 (byte 1)"},
        {"OneCharacter", "C", "ends inside Created"},
        {"TruncatedInPurposes", good.substr(0, 27), "ends inside PurposesConsent"},
        {"TruncatedInVendors", good.substr(0, 36), "ends inside VendorConsents"},
        {"EmptySegment", good + "..YAAAAAAAAAAA", "segment 2 of the TC string is empty"},
        {"BadSegment", good + ".YA*A", "is not base64url"},
        // Letters past Z.
        {"LanguageNotALetter",
         Spliced(good, 6 + 36 + 36 + 12 + 12 + 6, Join({Field(26, 6), Field(0, 6), std::vector<bool>(200)})),
         "ConsentLanguage holds 26"},
        // MaxVendorId 20, a bitfield that the string ends inside.
        {"BitFieldPastTheEnd",
         Spliced(good, VENDOR_SECTION_AT, Join({Field(20, 16), Field(0, 1), Field(0, 5)})),
         "ends inside VendorConsents"},
        // Ranges: one range 5-9 under a MaxVendorId of 6.
        {"RangePastMaxVendorId",
         Spliced(good, VENDOR_SECTION_AT,
                 Join({Field(6, 16), Field(1, 1), Field(1, 12), Field(1, 1), Field(5, 16), Field(9, 16)})),
         "vendor range 5-9 past its MaxVendorId 6"},
        {"RangeFromVendorZero",
         Spliced(good, VENDOR_SECTION_AT,
                 Join({Field(6, 16), Field(1, 1), Field(1, 12), Field(0, 1), Field(0, 16)})),
         "vendor range 0-0"},
        // 4095 ranges announced, none there.
        {"RangeCountPastTheEnd",
         Spliced(good, VENDOR_SECTION_AT, Join({Field(6, 16), Field(1, 1), Field(4095, 12)})),
         "ends inside VendorConsents"},
    };
    return out;
}

INSTANTIATE_TEST_SUITE_P(Input, TcStringDecoderRefuses, ::testing::ValuesIn(BadStrings()),
                         [](const auto& info) { return info.param.name; });

TEST(TcStringDecoder, ReadsOverlappingRangesAsTheirUnion) {
    std::string good = Encoded(Base());
    // A MaxVendorId of 10 and three entries that are neither sorted nor disjoint: 4, 5 and 6 are
    // covered twice. The empty sections at the end are needed because the decoder reads on past
    // the consents.
    std::vector<bool> tail = Join({Field(10, 16), Field(1, 1), Field(3, 12),   // consents
                                   Field(1, 1), Field(4, 16), Field(8, 16),    // 4-8
                                   Field(0, 1), Field(2, 16),                  // 2
                                   Field(1, 1), Field(1, 16), Field(6, 16),    // 1-6
                                   Field(0, 16), Field(0, 1), Field(0, 12)});  // no LI, no restrictions
    TcDecodeResult r = DecodeTcString(Spliced(good, VENDOR_SECTION_AT, tail));
    ASSERT_TRUE(r.Ok()) << r.error;
    // Ids 9 and 10 lie under the MaxVendorId but in no range, so they must be absent.
    EXPECT_EQ(r.model->vendorConsents, (VendorIds{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
}  // namespace platform::consent
