// Scene objects: identity and handles, game objects, components, behaviours, transforms.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/component_type.h"
#include "platform/objects/enum_names.h"
#include "platform/objects/fields.h"
#include "platform/objects/game_object.h"
#include "platform/objects/marked_types.h"
#include "platform/objects/messages.h"
#include "platform/objects/object.h"
#include "platform/objects/scene_event.h"
#include "platform/objects/transform.h"
#include "platform/scene.h"
