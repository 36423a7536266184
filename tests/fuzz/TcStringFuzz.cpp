// TCF v2 TC strings as another app's consent-management platform may have stored them. Whatever the
// text, the decoder answers a model or an error; a model written again reads back the same.
#include <string>

#include "platform/consent/TcDecoder.h"
#include "platform/consent/TcEncoder.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::consent;
    const TcDecodeResult decoded = DecodeTcString(fuzz::Text(data, size));
    if (!decoded.Ok()) {
        FUZZ_CHECK(!decoded.error.empty());
        return 0;
    }
    for (VendorEncoding encoding : {VendorEncoding::Shortest, VendorEncoding::BitField}) {
        const TcEncodeResult again = EncodeTcString(*decoded.model, encoding);
        FUZZ_CHECK(again.Ok());
        const TcDecodeResult reread = DecodeTcString(again.text);
        FUZZ_CHECK(reread.Ok() && *reread.model == *decoded.model);
    }
    return 0;
}
