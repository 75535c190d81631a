// Everything of the kit.
#pragma once

#include "kit/app.h"
#include "kit/animateimg.h"
#include "kit/controls.h"
#include "kit/dpi.h"
#include "kit/hostwnd.h"
#include "kit/log.h"
#include "kit/menu.h"
#include "kit/msgbox.h"
#include "kit/notify_center.h"
#include "kit/radiobox.h"
#include "kit/skin_scrollbar.h"
#include "kit/translator.h"
