// Everything of the base platform layer at once.
#pragma once

#include "platform/base/types.h"
#include "platform/base/cstring.h"
#include "platform/base/collections.h"
#include "platform/base/encoding.h"
#include "platform/base/paths.h"
#include "platform/base/atomicfile.h"
#include "platform/base/numlocale.h"
#include "platform/base/registry.h"
#include "platform/base/profile.h"
#include "platform/base/inifile.h"
#include "platform/base/msgbox.h"
#include "platform/base/launch.h"
#include "platform/base/dynlib.h"
#include "platform/base/winfile.h"
