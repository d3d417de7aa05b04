// The line break every output is written with. Lines are written with CR LF; a writer asked for LF
// passes its bytes through a filter instead of every writer learning a second break.
#pragma once

#include "io/OutputBatch.h"

namespace listora {

enum class LineEnding { CrLf, Lf };

// What `produce` writes, with each CR LF turned into LF. A CR that ends one piece is held until the
// next piece says whether an LF follows it. Exact for the lines read, which never hold a CR: a CR
// always breaks a line where one is read (a CR LF typed into a suffix becomes an LF too).
ByteProducer withLfLineEndings(const ByteProducer& produce);

} // namespace listora
