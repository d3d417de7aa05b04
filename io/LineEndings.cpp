/*
 * Wraps a producer so that each CR LF it emits reaches the sink as LF, even when the CR and LF
 * arrive in separate pieces.
 */
#include "io/LineEndings.h"

#include <string>

namespace listora {

ByteProducer withLfLineEndings(const ByteProducer& produce)
{
    return [produce](const ByteSink& sink) {
        bool heldCr = false;
        std::string piece;
        produce([&](std::string_view bytes) {
            piece.clear();
            piece.reserve(bytes.size() + 1);
            size_t i = 0;
            // An empty piece leaves the held CR pending. A held CR is written only when the next
            // byte is no LF.
            if (heldCr) {
                if (bytes.empty())
                    return;
                heldCr = false;
                if (bytes.front() != '\n')
                    piece += '\r';
            }
            for (size_t cr = bytes.find('\r'); cr != std::string_view::npos; cr = bytes.find('\r', i)) {
                piece.append(bytes.substr(i, cr - i));
                i = cr + 1;
                if (i == bytes.size())
                    heldCr = true;
                else if (bytes[i] != '\n')
                    piece += '\r';
            }
            piece.append(bytes.substr(i));
            sink(piece);
        });
        // A CR that ends the whole output never gets an LF, so it is written as it was.
        if (heldCr)
            sink("\r");
    };
}

} // namespace listora
