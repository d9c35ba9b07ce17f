#pragma once

namespace sidethink {

class BoxCollider2D;

// A behaviour hears another collider entering its object's trigger area by
// deriving from this as well as from Behaviour.
class TriggerHandler {
public:
    virtual ~TriggerHandler() = default;
    virtual void onTriggerEnter2D(BoxCollider2D& other) = 0;
};

}
