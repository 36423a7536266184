/// \file
/// One ad format wrapped for the ads manager. Banner derives from it directly; the full-screen
/// formats through FullscreenAdType.
#pragma once

namespace Brisko {

class AdTypeBase {
public:
    virtual ~AdTypeBase() = default;
    virtual bool IsReady() = 0;
    virtual bool Show() = 0;
    virtual void Dispose() = 0;
};

}  // namespace Brisko
