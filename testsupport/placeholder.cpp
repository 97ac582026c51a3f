#include "platform/poll.h"
