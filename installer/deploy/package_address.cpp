#include "deploy/package_address.h"

#include <build_settings.h>

std::string PackageUrl() { return std::string("https://") + build_settings::kPackageHost + kPackagePath; }
