// Where the product's package is downloaded from.
#pragma once

#include <string>

inline constexpr char kPackagePath[] = "/brennik8.0/Tallisko/Tallisko.zip";

// "https://" + the package host of the build + kPackagePath.
std::string PackageUrl();
