#pragma once
// libjpeg reports a fatal error through a callback that must never return. This error
// manager jumps back to the guarded call that started the work, which then throws
// pm::Error, so a damaged picture can never end the program.
#include <csetjmp>
#include <cstdio>
#include <string>

#include <jpeglib.h>

#include "platform/error.h"

namespace pm {

struct JpegErrorState {
    jpeg_error_mgr manager;  // first member: libjpeg hands back a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    // A file that ends early gives libjpeg only warnings, and the missing part comes out
    // grey. That is an error when the header is cut, or when the picture data then runs
    // short; a file that lacks no more than its end marker loses nothing and passes.
    bool readingHeader;
    bool fileEnded;
    // libjpeg warned of anything at all (damaged data it went past, bytes out of place):
    // from then on nothing it does is taken on trust.
    bool warned;
};

// Sets up state and returns the pointer to assign to a libjpeg object's err field.
jpeg_error_mgr* InitJpegErrors(JpegErrorState& state);

// Runs call, a lambda that only calls libjpeg (it must hold no object with a destructor,
// since an error leaves it by longjmp). An error inside becomes pm::Error with the text
// context + ": " + libjpeg's message + ".".
template <typename Call>
void RunGuarded(JpegErrorState& state, const std::string& context, Call&& call) {
    if (setjmp(state.jump) != 0) throw Error(context + ": " + state.message + ".");
    call();
}

}  // namespace pm
