#pragma once
// Every failure the user should see is a pm::Error whose what() is the text shown.
#include <stdexcept>
#include <string>

namespace pm {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace pm
