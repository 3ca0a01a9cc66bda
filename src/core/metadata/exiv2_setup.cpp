/*
 * Runs Exiv2's process-wide setup once; threads calling meanwhile wait until it is done.
 */
#include "metadata/exiv2_setup.h"

#include <exiv2/exiv2.hpp>
#include <mutex>

namespace pm {

void PrepareExiv2() {
    static std::once_flag prepared;
    std::call_once(prepared, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
    });
}

}  // namespace pm
