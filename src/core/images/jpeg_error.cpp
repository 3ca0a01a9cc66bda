#include "images/jpeg_error.h"

#include <jerror.h>

#include <cstdio>

namespace pm {
namespace {

JpegErrorState& StateOf(j_common_ptr cinfo) {
    // manager is the first member of the standard-layout JpegErrorState.
    return *reinterpret_cast<JpegErrorState*>(cinfo->err);
}

void ErrorExit(j_common_ptr cinfo) {
    JpegErrorState& state = StateOf(cinfo);
    if (cinfo->err->msg_code == JERR_OUT_OF_MEMORY) {
        // libjpeg's own text names an internal case number, which tells the user nothing.
        std::snprintf(state.message, sizeof state.message, "there is not enough memory to handle it");
    } else {
        (*cinfo->err->format_message)(cinfo, state.message);
    }
    std::longjmp(state.jump, 1);
}

// Whether the picture data stopped at the end marker while whole rows of blocks were still
// to come: a file that claims more than it holds. A glitch within the last row, which
// some cameras write, is let through as libjpeg lets it through.
bool DataEndedRowsEarly(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor) return false;
    const auto* decoder = reinterpret_cast<j_decompress_ptr>(cinfo);
    return decoder->unread_marker == JPEG_EOI && decoder->input_iMCU_row + 1 < decoder->total_iMCU_rows;
}

void EmitMessage(j_common_ptr cinfo, int level) {
    // Trace messages (level >= 0) are dropped, and so are the other warnings: extraneous
    // bytes before a marker, which some cameras write, or damaged data libjpeg resyncs
    // after; libjpeg goes on with those pictures and so does this program.
    if (level >= 0) return;
    JpegErrorState& state = StateOf(cinfo);
    state.warned = true;
    const int code = cinfo->err->msg_code;
    if (code == JWRN_JPEG_EOF) {
        if (state.readingHeader) ErrorExit(cinfo);
        state.fileEnded = true;
    } else if (code == JWRN_HIT_MARKER && (state.fileEnded || DataEndedRowsEarly(cinfo))) {
        // The data ran out at the end marker: the one libjpeg puts in place of the missing
        // rest, or one the file holds long before its picture is complete.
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
    state.warned = false;
    return &state.manager;
}

}  // namespace pm
