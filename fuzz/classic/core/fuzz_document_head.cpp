// The start-up's checks of a document head on arbitrary bytes: no read past the end, and
// an accepted head always carries a whole password block from inside the file.

#include "classic/core/startup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    jx::StringByteSource source(bytes);
    const jx::DocumentHead head = jx::checkDocumentHead(source);
    if (head.result == jx::HeadCheck::Ok) {
        const std::uint64_t index =
            2 * (static_cast<std::uint64_t>(head.counts.folders) + head.counts.items);
        if (head.passwordBlock.size() != jx::PasswordBlockSize ||
            size < index + jx::FixedDocumentBytes ||
            head.passwordBlock !=
                bytes.substr(jx::PasswordBlockOffset + index, jx::PasswordBlockSize))
            std::abort();
        (void)jx::passwordBlockAccepts(head.passwordBlock, std::string_view("\0", 1));
    }
    if (head.result == jx::HeadCheck::WrongVersion) (void)jx::versionText(head.header);
    return 0;
}
