#include "fuzz/fuzz_inputs.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    sidethink::fuzz::readAndWriteJson({ reinterpret_cast<const char*>(data), size });
    return 0;
}
