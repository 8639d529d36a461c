#pragma once
// MOJITSUNAGI_SANITIZED under AddressSanitizer, whose allocator does not hand back null when the
// address space runs out: the tests that exhaust memory on purpose skip themselves there.
#if defined(__SANITIZE_ADDRESS__)
#define MOJITSUNAGI_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MOJITSUNAGI_SANITIZED 1
#endif
#endif
