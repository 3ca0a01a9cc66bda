#include "images/jpeg_error.h"

#include <jerror.h>

namespace pm {
namespace {

JpegErrorState& StateOf(j_common_ptr cinfo) {
    // manager is the first member of the standard-layout JpegErrorState.
    return *reinterpret_cast<JpegErrorState*>(cinfo->err);
}

void ErrorExit(j_common_ptr cinfo) {
    JpegErrorState& state = StateOf(cinfo);
    (*cinfo->err->format_message)(cinfo, state.message);
    std::longjmp(state.jump, 1);
}

void EmitMessage(j_common_ptr cinfo, int level) {
    // Trace messages (level >= 0) are dropped, and so are the other warnings: extraneous
    // bytes before a marker, which some cameras write, or damaged data libjpeg resyncs
    // after; libjpeg goes on with those pictures and so does this program.
    if (level >= 0) return;
    JpegErrorState& state = StateOf(cinfo);
    const int code = cinfo->err->msg_code;
    if (code == JWRN_JPEG_EOF) {
        if (state.readingHeader) ErrorExit(cinfo);
        state.fileEnded = true;
    } else if (code == JWRN_HIT_MARKER && state.fileEnded) {
        // The data ran out at the end marker libjpeg puts in place of the missing rest.
        cinfo->err->msg_code = JWRN_JPEG_EOF;
        ErrorExit(cinfo);
    }
}

}  // namespace

jpeg_error_mgr* InitJpegErrors(JpegErrorState& state) {
    jpeg_std_error(&state.manager);
    state.manager.error_exit = ErrorExit;
    state.manager.emit_message = EmitMessage;
    state.message[0] = '\0';
    state.readingHeader = true;
    state.fileEnded = false;
    return &state.manager;
}

}  // namespace pm
