// Deleters that let a std::unique_ptr own an ICU object and close it when it goes.
#pragma once

#include <unicode/ucnv.h>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uidna.h>
#include <unicode/uset.h>

namespace listora {

struct CollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};
struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
struct ElementsCloser {
    void operator()(UCollationElements* e) const { ucol_closeElements(e); }
};
struct SetCloser {
    void operator()(USet* s) const { uset_close(s); }
};
struct IdnaCloser {
    void operator()(UIDNA* i) const { uidna_close(i); }
};

} // namespace listora
