#pragma once

#include "params/param_def.h"
#include "protocol/frame.h"

// The address frame that selects a row's device address.
Frame AddressFrame(const ParamDef& row);

// The write frame that carries a device word.
Frame WriteFrame(quint16 word);
