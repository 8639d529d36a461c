#include "support/golden.h"

namespace golden {

bool update_mode = false;

}  // namespace golden
