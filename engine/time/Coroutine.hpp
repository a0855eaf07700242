// One spelling of the coroutine library for every toolchain we build with: the standard header where
// the library ships it, the older experimental header (same contents, another namespace) where not.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace Kiln::Co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace Kiln::Co
#else
#include <experimental/coroutine>
namespace Kiln::Co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace Kiln::Co
#endif
