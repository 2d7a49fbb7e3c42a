// The platform's implementation of the core's cryptographic interface:
// crypto_openssl.cpp (libcrypto) on Linux, crypto_cng.cpp (bcrypt.dll) on
// Windows. Exactly one of them is built.
#pragma once

#include "crypto_primitives.h"

// The primitives, and the secure random source, of this platform. Both
// objects live for the whole process and are safe to use from any thread.
const CryptoPrimitives& PlatformCrypto();
RandomSource& PlatformRandom();

// The name of the library behind them ("OpenSSL 3.0.x" or "CNG"), for
// test and benchmark reports.
const char* PlatformCryptoName();
