/*
 * Passes the text straight to Base64DecodeText and returns its result.
 */
#include "process/base64_string.h"

#include "crypto/base64.h"

std::string Base64DecodeString(const std::string& text) { return Base64DecodeText(text); }
