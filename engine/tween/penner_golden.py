#!/usr/bin/env python3
# Prints the golden ease table of tween_test.cpp from the published Penner equations, computed
# independently of the C++ code (double precision).
import math
def linear(t,b,c,d): return c*t/d+b
def inSine(t,b,c,d): return -c*math.cos(t/d*(math.pi/2))+c+b
def outSine(t,b,c,d): return c*math.sin(t/d*(math.pi/2))+b
def inOutSine(t,b,c,d): return -c/2*(math.cos(math.pi*t/d)-1)+b
def inQuad(t,b,c,d): t/=d; return c*t*t+b
def outQuad(t,b,c,d): t/=d; return -c*t*(t-2)+b
def inOutQuad(t,b,c,d):
    t/=d/2
    if t<1: return c/2*t*t+b
    t-=1; return -c/2*(t*(t-2)-1)+b
def inCubic(t,b,c,d): t/=d; return c*t**3+b
def outCubic(t,b,c,d): t=t/d-1; return c*(t**3+1)+b
def inOutCubic(t,b,c,d):
    t/=d/2
    if t<1: return c/2*t**3+b
    t-=2; return c/2*(t**3+2)+b
def inQuart(t,b,c,d): t/=d; return c*t**4+b
def outQuart(t,b,c,d): t=t/d-1; return -c*(t**4-1)+b
def inOutQuart(t,b,c,d):
    t/=d/2
    if t<1: return c/2*t**4+b
    t-=2; return -c/2*(t**4-2)+b
def inQuint(t,b,c,d): t/=d; return c*t**5+b
def outQuint(t,b,c,d): t=t/d-1; return c*(t**5+1)+b
def inOutQuint(t,b,c,d):
    t/=d/2
    if t<1: return c/2*t**5+b
    t-=2; return c/2*(t**5+2)+b
def inExpo(t,b,c,d): return b if t==0 else c*2**(10*(t/d-1))+b
def outExpo(t,b,c,d): return b+c if t==d else c*(-2**(-10*t/d)+1)+b
def inOutExpo(t,b,c,d):
    if t==0: return b
    if t==d: return b+c
    t/=d/2
    if t<1: return c/2*2**(10*(t-1))+b
    t-=1; return c/2*(-2**(-10*t)+2)+b
def inCirc(t,b,c,d): t/=d; return -c*(math.sqrt(1-t*t)-1)+b
def outCirc(t,b,c,d): t=t/d-1; return c*math.sqrt(1-t*t)+b
def inOutCirc(t,b,c,d):
    t/=d/2
    if t<1: return -c/2*(math.sqrt(1-t*t)-1)+b
    t-=2; return c/2*(math.sqrt(1-t*t)+1)+b
def inElastic(t,b,c,d):
    if t==0: return b
    t/=d
    if t==1: return b+c
    p=d*.3; a=c; s=p/4
    t-=1; return -(a*2**(10*t)*math.sin((t*d-s)*(2*math.pi)/p))+b
def outElastic(t,b,c,d):
    if t==0: return b
    t/=d
    if t==1: return b+c
    p=d*.3; a=c; s=p/4
    return a*2**(-10*t)*math.sin((t*d-s)*(2*math.pi)/p)+c+b
def inOutElastic(t,b,c,d):
    if t==0: return b
    t/=d/2
    if t==2: return b+c
    p=d*(.3*1.5); a=c; s=p/4
    if t<1:
        t-=1; return -.5*(a*2**(10*t)*math.sin((t*d-s)*(2*math.pi)/p))+b
    t-=1; return a*2**(-10*t)*math.sin((t*d-s)*(2*math.pi)/p)*.5+c+b
S=1.70158
def inBack(t,b,c,d,s=S): t/=d; return c*t*t*((s+1)*t-s)+b
def outBack(t,b,c,d,s=S): t=t/d-1; return c*(t*t*((s+1)*t+s)+1)+b
def inOutBack(t,b,c,d,s=S):
    s*=1.525; t/=d/2
    if t<1: return c/2*(t*t*((s+1)*t-s))+b
    t-=2; return c/2*(t*t*((s+1)*t+s)+2)+b
def outBounce(t,b,c,d):
    t/=d
    if t<1/2.75: return c*(7.5625*t*t)+b
    elif t<2/2.75: t-=1.5/2.75; return c*(7.5625*t*t+.75)+b
    elif t<2.5/2.75: t-=2.25/2.75; return c*(7.5625*t*t+.9375)+b
    else: t-=2.625/2.75; return c*(7.5625*t*t+.984375)+b
def inBounce(t,b,c,d): return c-outBounce(d-t,0,c,d)+b
def inOutBounce(t,b,c,d):
    if t<d/2: return inBounce(t*2,0,c,d)*.5+b
    return outBounce(t*2-d,0,c,d)*.5+c*.5+b
names=["Linear","InSine","OutSine","InOutSine","InQuad","OutQuad","InOutQuad","InCubic","OutCubic","InOutCubic","InQuart","OutQuart","InOutQuart","InQuint","OutQuint","InOutQuint","InExpo","OutExpo","InOutExpo","InCirc","OutCirc","InOutCirc","InElastic","OutElastic","InOutElastic","InBack","OutBack","InOutBack","InBounce","OutBounce","InOutBounce"]
fns=[linear,inSine,outSine,inOutSine,inQuad,outQuad,inOutQuad,inCubic,outCubic,inOutCubic,inQuart,outQuart,inOutQuart,inQuint,outQuint,inOutQuint,inExpo,outExpo,inOutExpo,inCirc,outCirc,inOutCirc,inElastic,outElastic,inOutElastic,inBack,outBack,inOutBack,inBounce,outBounce,inOutBounce]
pts=[0.0,0.1,0.25,0.5,0.75,0.9,1.0]
for i,(n,f) in enumerate(zip(names,fns)):
    vals=", ".join("%.9g"%f(t,0.0,1.0,1.0) for t in pts)
    print("    {Ease::%s, %d, {%s}},"%(n,i+1,vals))
