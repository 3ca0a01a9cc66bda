/*
 * Turns an exception into display text; the pointer form rethrows it to learn its type and passes
 * every std::exception to the other overload.
 */
#include "platform/error.h"

#include <cstdio>

namespace pm {

std::string ErrorTextForUser(const std::exception& error) {
    if (dynamic_cast<const Error*>(&error)) return error.what();
    std::fprintf(stderr, "Internal error: %s\n", error.what());
    return "Internal error";
}

std::string ErrorTextForUser(const std::exception_ptr& error) {
    try {
        // The pointer must not be null: rethrowing a null one is undefined.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return ErrorTextForUser(e);
    } catch (...) {
        std::fprintf(stderr, "Internal error: an exception of unknown type\n");
    }
    return "Internal error";
}

}  // namespace pm
