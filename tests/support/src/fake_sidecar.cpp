#include "zandrelo/test_support/fake_sidecar.hpp"

#include <string>

#include "zandrelo/test_support/temp_folder.hpp"

namespace zandrelo::test_support {

void write_sidecar_script(const std::filesystem::path& path, std::string_view body) {
  write_file(path, "#!/bin/sh\ncat > /dev/null\n" + std::string(body) + "\n", 0755);
}

}  // namespace zandrelo::test_support
