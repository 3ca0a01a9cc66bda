#pragma once
// Every failure the user should see is a pm::Error whose what() is the text shown.
#include <exception>
#include <stdexcept>
#include <string>

namespace pm {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text the user is shown for an exception that ended a command: a pm::Error's own
// text. Anything else is a fault of the program: it is shown as "Internal error", and its
// own wording (a library's, not written for the user) goes to standard error for a report.
std::string ErrorTextForUser(const std::exception& error);
// The same for whatever was thrown, also something that is no std::exception.
std::string ErrorTextForUser(const std::exception_ptr& error);

}  // namespace pm
