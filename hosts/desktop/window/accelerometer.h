#pragma once

#include <SDL.h>

namespace sidethink::desktop {

// The first accelerometer SDL knows of (phones, tablets, some laptops), opened for
// as long as this lives; its readings arrive as events.
class Accelerometer {
public:
    Accelerometer();
    ~Accelerometer();
    Accelerometer(const Accelerometer&) = delete;
    Accelerometer& operator=(const Accelerometer&) = delete;

    bool present() const { return m_sensor != nullptr; }

private:
    SDL_Sensor* m_sensor = nullptr;
    bool m_subsystem = false;
};

}
