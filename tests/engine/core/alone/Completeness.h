// Whether a type is complete where asked: each file of this folder includes one core header alone and
// states which of the scene types that header leaves as declarations only, so that an include added
// between them (which makes every component's user rebuild on any change to either) fails the build.
#pragma once

#include <cstddef>

namespace coretest {

template <class T>
concept Complete = requires {
    sizeof(T);
};

}  // namespace coretest
