/*
 * Turns plain shot data into Box2D bodies inside the caller's world, which owns them: the outlines
 * become one static body, the ball a dynamic one.
 */
#include "autoplay/scratch_bodies.h"

namespace autoplay {

b2Body* CreateGroundBody(b2World& world, const ShotGround& ground) {
    b2BodyDef def;
    def.type = b2_staticBody;
    b2Body* body = world.CreateBody(&def);
    for (const ShotGround::Loop& loop : ground.Loops()) {
        b2ChainShape chain;
        // The points run counter-clockwise, which makes the chain's one-sided edges collide from
        // outside.
        chain.CreateLoop(loop.points.data(), static_cast<int>(loop.points.size()));
        b2FixtureDef fd;
        fd.shape = &chain;
        fd.friction = loop.friction;
        fd.restitution = loop.restitution;
        // The fixture keeps its own clone of the shape, so the local chain may go at the end of
        // each pass.
        body->CreateFixture(&fd);
    }
    return body;
}

b2Body* CreateBallBody(b2World& world, const BallSpec& s) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {s.position.x, s.position.y};
    def.linearVelocity = {s.velocity.x, s.velocity.y};
    def.angularVelocity = s.angularVelocity;
    def.linearDamping = s.linearDamping;
    def.angularDamping = s.angularDamping;
    def.gravityScale = s.gravityScale;
    def.bullet = s.bullet;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = s.radius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 1;
    fd.friction = s.friction;
    fd.restitution = s.restitution;
    body->CreateFixture(&fd);
    // CreateFixture has just derived a mass from the density; this replaces it, so it must come
    // afterwards.
    b2MassData md;
    md.mass = s.mass;
    md.center.SetZero();
    // Zero inertia means a uniform disc: mass 3 and radius 0.3 give 0.135.
    md.I = s.inertia > 0 ? s.inertia : 0.5f * s.mass * s.radius * s.radius;
    body->SetMassData(&md);
    return body;
}

}  // namespace autoplay
