#pragma once

// Marks a function that reads no input byte and runs hot: the fuzz build leaves it without coverage
// instrumentation. Its comparisons there only slow every execution down, and code in a header takes the
// instrumentation of whichever source the linker kept its copy from.
#if defined(__clang__)
#define ZUNO_UNTRACED __attribute__((no_sanitize("coverage")))
#else
#define ZUNO_UNTRACED
#endif
